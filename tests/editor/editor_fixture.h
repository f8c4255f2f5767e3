#pragma once

#include "app/tform1.h"
#include "app/window_set.h"
#include "storage/text_holder.h"
#include "support/test_environment.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace vantrel::test {

// A whole window set in a fresh working folder, with scripted dialogs and a recording shell, and
// the folder for new C files pointing at a project's src folder.
class EditorFixture {
public:
    EditorFixture()
    {
        QDir(env.root()).mkpath(QStringLiteral("proj/src"));
        saveDir()->setText(projectSrc());
        windows->mainWindow()->show();
    }

    QString projectSrc() const { return env.path(QStringLiteral("proj/src")); }

    QWidget *mainWindow() const { return windows->mainWindow(); }
    QPlainTextEdit *editor() const { return windows->control<QPlainTextEdit>(QStringLiteral("TForm1"), QStringLiteral("RichEdit1")); }
    QAction *item(const char *name) const { return windows->control<QAction>(QStringLiteral("TForm1"), QLatin1String(name)); }
    QString editorText() const { return TextBox(editor(), TextBoxKind::RichPlain).heldText(); }
    QDialog *saveFileDialog() const { return qobject_cast<QDialog *>(windows->form(QStringLiteral("TForm6"))); }

    // TForm5's hidden SaveDir field; made here when the wizard window does not have one yet.
    QLineEdit *saveDir() const
    {
        QWidget *wizard = windows->form(QStringLiteral("TForm5"));
        auto *field = wizard->findChild<QLineEdit *>(QStringLiteral("SaveDir"));
        if (!field) {
            field = new QLineEdit(wizard);
            field->setObjectName(QStringLiteral("SaveDir"));
            field->setGeometry(72, 56, 121, 21);
            field->hide();
        }
        return field;
    }

    // Modal answers for the Save File dialog: type a name and click Save, or click Cancel.
    static std::function<void(QDialog *)> typeAndSave(const QString &name)
    {
        return [name](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(name);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        };
    }
    static std::function<void(QDialog *)> clickCancel()
    {
        return [](QDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
        };
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WindowSet> windows = std::make_unique<WindowSet>(dialogs, shell);
};

} // namespace vantrel::test
