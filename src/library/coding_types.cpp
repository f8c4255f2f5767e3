/*
 * Holds the tables of type names and built-in include names and fills a type box from the first.
 * Each table is built on the first call and returned by reference, so callers share one copy. A
 * type's position is its index in the names, so their order and number must agree with
 * CustomPosition and CodingTypeCount.
 */
#include "coding_types.h"

#include <QComboBox>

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
    // Position 6 gives "Objects"; 7 gives an empty text instead of reaching at().
    return isCodingTypePosition(position) ? codingTypeNames().at(position) : QString();
}

const QStringList &builtInIncludeNames()
{
    static const QStringList names = {
        QStringLiteral("appgen"),      QStringLiteral("archive"),       QStringLiteral("around"),
        QStringLiteral("comport"),     QStringLiteral("controls"),      QStringLiteral("cy3d"),
        QStringLiteral("cyber"),       QStringLiteral("cyber-files"),   QStringLiteral("cyber-graph"),
        QStringLiteral("cyber-lib"),   QStringLiteral("cyber-message"), QStringLiteral("cyber-rf"),
        QStringLiteral("cyber-types"), QStringLiteral("cybiko"),        QStringLiteral("cywin"),
        QStringLiteral("engine"),      QStringLiteral("finder"),        QStringLiteral("form"),
        QStringLiteral("highscore"),   QStringLiteral("keybd"),         QStringLiteral("lists"),
        QStringLiteral("module"),      QStringLiteral("mplayer"),       QStringLiteral("object"),
        QStringLiteral("os_filename"), QStringLiteral("process"),       QStringLiteral("resource"),
        QStringLiteral("round"),       QStringLiteral("score"),         QStringLiteral("time"),
        QStringLiteral("tone_gen"),    QStringLiteral("utilfunc"),      QStringLiteral("varargs"),
        QStringLiteral("vibrator"),
    };
    return names;
}

void setUpTypeBox(QComboBox *box)
{
    box->setEditable(true);
    // Text the user types and confirms stays in the edit field and is not added to the entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(codingTypeNames());
    box->setCurrentIndex(-1);
    // Has to follow setCurrentIndex(-1), which empties the edit field; the index stays -1 while
    // "Custom" is shown.
    box->setEditText(codingTypeName(CustomPosition));
}

} // namespace vantrel
