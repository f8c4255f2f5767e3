// Turns the user guide into the page that is installed with the program and opened by Help, User
// Guide: guide_to_html <README.md> <page.html>. The guide is the part of README.md between the two
// guide marks; its pictures are named relative to the page, which sits beside "screenshots/".

#include "storage/file_io.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstdio>
#include <optional>

namespace {

const QString GuideStart = QStringLiteral("<!-- user guide -->");
const QString GuideEnd = QStringLiteral("<!-- end of user guide -->");

// The guide's text, or nothing when the marks are missing or out of order.
std::optional<QString> guideText(const QString &readme)
{
    const qsizetype start = readme.indexOf(GuideStart);
    const qsizetype end = readme.indexOf(GuideEnd);
    if (start < 0 || end < start)
        return std::nullopt;
    QString guide = readme.mid(start + GuideStart.size(), end - start - GuideStart.size());
    guide.replace(QStringLiteral("](docs/screenshots/"), QStringLiteral("](screenshots/"));
    return guide;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <README.md> <page.html>\n", argv[0]);
        return 2;
    }
    // Laying out a text document needs a GUI application, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const std::optional<QByteArray> readme = vantrel::readWholeFile(source);
    if (!readme) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::optional<QString> guide = guideText(QString::fromUtf8(*readme));
    if (!guide) {
        std::fprintf(stderr, "%s has no user guide between \"%s\" and \"%s\"\n", argv[1], qPrintable(GuideStart),
                     qPrintable(GuideEnd));
        return 1;
    }
    QTextDocument page;
    page.setDefaultFont(QFont(QStringLiteral("sans-serif"), 11));
    page.setMarkdown(*guide);
    page.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Vantrel User Guide"));
    // A browser shows the page at a readable width, with room above each heading.
    QString html = page.toHtml();
    html.replace(QStringLiteral("</style>"),
                 QStringLiteral("body { max-width: 50em; margin: 1em auto !important; padding: 0 1em; }\n"
                                "h1, h2, h3 { margin-top: 1.2em !important; margin-bottom: 0.4em !important; }\n"
                                "</style>"));
    if (!vantrel::writeWholeFile(target, html.toUtf8())) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
