#pragma once

#include "app/main_window.h"
#include "library/coding_files.h"
#include "library/coding_types.h"
#include "library/list_entries.h"
#include "platform/code_box.h"
#include "storage/text_holder.h"
#include "support/window_set_test.h"

#include "platform/name_list.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {

// A whole window set in a fresh home folder, with the coding library's helpers that the tests of
// the library windows share.
class LibraryTest : public WindowSetTest {
protected:
    QPlainTextEdit *box(const char *formName, const char *name) const
    {
        return control<QPlainTextEdit>(formName, name);
    }
    CodeBox *code(const char *formName, const char *name) const { return control<CodeBox>(formName, name); }
    // The text rules of a box, code box or plain.
    TextBox holder(const char *formName, const char *name, TextBoxKind kind) const;
    // Puts text into a code box as a paste does: its line breaks become the box's CR LF.
    void pasteInto(const char *formName, const char *name, const QString &text) const;
    QString boxText(const char *formName, const char *name) const;
    NameList *mainList(const QString &type) const
    {
        return windows->mainWindow()->codingList(int(codingTypeNames().indexOf(type)));
    }
    QStringList items(const NameList *list) const;
    void click(const char *formName, const char *button) const { control<QPushButton>(formName, button)->click(); }

    // The folder of a type in the library, created.
    QString typeFolder(const QString &type) const;
    QString codePath(const QString &type, const QString &name) const { return codeFilePath(env.home(), type, name); }
    QString descriptionPath(const QString &type, const QString &name) const
    {
        return descriptionFilePath(env.home(), type, name);
    }
    // Writes a coding's two files (no description file when description is null) and lists it.
    void addCoding(const QString &type, const QString &name, const QByteArray &code, const QByteArray &description);

    // The exception report that a failing handler shows: stop icon, the application's title.
    void expectReport(const QString &message) const;
};

} // namespace vantrel::test
