#include "coding_type.h"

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

} // namespace vantrel
