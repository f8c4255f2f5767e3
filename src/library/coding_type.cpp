/*
 * Defines the type names, the file paths and name rules of codings, and the helpers that read and
 * change the main window's list boxes. A type's position ties these together: it indexes the names
 * and, plus one, picks the list box. Paths are joined from unchecked text, so a name has to pass
 * codingNameProblem before it goes into one.
 */
#include "coding_type.h"

#include "platform/errors.h"
#include "platform/forms.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace vantrel {

const QStringList &codingTypeNames()
{
    static const QStringList names = {
        QStringLiteral("Basic"),   QStringLiteral("Custom"), QStringLiteral("Cybiko"),  QStringLiteral("Graphic"),
        QStringLiteral("Include"), QStringLiteral("Memory"), QStringLiteral("Objects"),
    };
    return names;
}

QString codingTypeName(int position)
{
    // Position 1 gives "Custom"; -1 and 7 fail the range test, which keeps at() within the list.
    return position >= 0 && position < CodingTypeCount ? codingTypeNames().at(position) : QString();
}

const QStringList &builtInIncludeNames()
{
    static const QStringList names = {
        QStringLiteral("appgen"),        QStringLiteral("archive"),     QStringLiteral("around"),
        QStringLiteral("comport"),       QStringLiteral("controls"),    QStringLiteral("cy3d"),
        QStringLiteral("cyber"),         QStringLiteral("cyber-files"), QStringLiteral("cyber-graph"),
        QStringLiteral("cyber-lib"),     QStringLiteral("cyber-message"), QStringLiteral("cyber-rf"),
        QStringLiteral("cyber-types"),   QStringLiteral("cybiko"),      QStringLiteral("cywin"),
        QStringLiteral("engine"),        QStringLiteral("finder"),      QStringLiteral("form"),
        QStringLiteral("highscore"),     QStringLiteral("keybd"),       QStringLiteral("lists"),
        QStringLiteral("module"),        QStringLiteral("mplayer"),     QStringLiteral("object"),
        QStringLiteral("os_filename"),   QStringLiteral("process"),     QStringLiteral("resource"),
        QStringLiteral("round"),         QStringLiteral("score"),       QStringLiteral("time"),
        QStringLiteral("tone_gen"),      QStringLiteral("utilfunc"),    QStringLiteral("varargs"),
        QStringLiteral("vibrator"),
    };
    return names;
}

QString codeFilePath(const QString &home, const QString &type, const QString &name)
{
    // Home "/lib", type "Basic" and name "clock" give "/lib/Source/Basic/clock.SrcCde".
    return home + QStringLiteral("/Source/") + type + QLatin1Char('/') + name + QStringLiteral(".SrcCde");
}

QString descriptionFilePath(const QString &home, const QString &type, const QString &name)
{
    return codeFilePath(home, type, name) + QLatin1Char('i');
}

QString codingNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Please give the coding a name");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A coding cannot be named \"%1\"").arg(name);
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("A coding name cannot hold \"/\" or \"\\\"");
        // This covers tab, line feed and NUL, among others; the first offending character from the
        // left decides the message.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("A coding name cannot hold control characters");
    }
    return {};
}

QString homeDirectory(const Forms &forms)
{
    return forms.control<QLabel>(QStringLiteral("TForm1"), QStringLiteral("Label1"))->text();
}

QListWidget *codingList(const Forms &forms, int position)
{
    if (position < 0 || position >= CodingTypeCount)
        throw Error(QStringLiteral("List index out of bounds"));
    return forms.control<QListWidget>(QStringLiteral("TForm1"), QStringLiteral("ListBox%1").arg(position + 1));
}

int selectedPosition(const QListWidget *list)
{
    // The selection is asked, not the current row, since a list can have a current item with
    // nothing selected.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

QString entryAt(const QListWidget *list, int position)
{
    if (position < 0 || position >= list->count())
        throw Error(QStringLiteral("List index out of bounds"));
    return list->item(position)->text();
}

void removeEntryAt(QListWidget *list, int position)
{
    if (position < 0 || position >= list->count())
        return;
    // Blocks the list's own signals until the function returns, so clearing the selection below is
    // silent too; its model still signals, which keeps the view up to date.
    const QSignalBlocker quiet(list);
    // Read before the removal, which shifts the rows below it up by one.
    const bool wasSelected = selectedPosition(list) == position;
    // takeItem hands ownership to the caller, so the item has to be deleted here.
    delete list->takeItem(position);
    // The view would hand the selection on to a neighbour; a removed selection leaves none.
    if (wasSelected)
        list->clearSelection();
}

void setUpTypeBox(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(codingTypeNames());
    // Adding items to an empty box selects the first, so the index is cleared; that also empties
    // the edit field, which is why the text is set last.
    box->setCurrentIndex(-1);
    box->setEditText(codingTypeName(CustomPosition));
}

} // namespace vantrel
