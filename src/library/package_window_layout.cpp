/*
 * Builds the three display boxes of a package window together with the TFormStorage set up for
 * their contents, and checks whether a file holds such contents. The control names, the
 * StoredProps entries and the keys that packageContents looks for belong together: renaming a
 * control means changing all of them.
 */
#include "package_window_layout.h"

#include "platform/code_box.h"
#include "platform/window_layout.h"
#include "storage/form_storage.h"
#include "storage/ini_file.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vantrel {

PackageControls buildPackageControls(QWidget *window, Dialogs &dialogs)
{
    PackageControls controls{};
    // The user only looks at a package's values: they come from the remove window or a file.
    controls.Edit1 = placeControl<QLineEdit>(window, QStringLiteral("Edit1"), QRect(0, 8, 417, 21));
    controls.RichEdit1 =
        placeControl<CodeBox>(window, QStringLiteral("RichEdit1"), QRect(1, 34, 416, 111), CodeLanguage::C);
    controls.RichEdit2 = placeControl<QPlainTextEdit>(window, QStringLiteral("RichEdit2"), QRect(1, 154, 416, 111));
    for (QWidget *box : {static_cast<QWidget *>(controls.Edit1), static_cast<QWidget *>(controls.RichEdit1),
                         static_cast<QWidget *>(controls.RichEdit2)})
        disableReadably(box);

    controls.FormStorage1 = new TFormStorage(window, dialogs);
    controls.FormStorage1->setActive(false);
    controls.FormStorage1->IniSection = QStringLiteral("i will kill you for looking inside this file");
    // The part before the dot is a control's object name as given to placeControl above.
    // packageContents looks for the same names with an underscore in place of the dot, so
    // Edit1.Text becomes Edit1_Text.
    controls.FormStorage1->StoredProps = {QStringLiteral("RichEdit1.Lines"), QStringLiteral("RichEdit2.Lines"),
                                          QStringLiteral("Edit1.Text")};
    return controls;
}

FileDialogRequest packageDialog(QWidget *window)
{
    FileDialogRequest request;
    request.parent = window;
    request.filter = QStringLiteral("Pre Coding Package (*.pcp)");
    request.defaultSuffix = QStringLiteral("pcp");
    return request;
}

PackageContents packageContents(const QString &path, const QString &section)
{
    const IniFile file = IniFile::read(path);
    PackageContents contents;
    // One part is enough, and an Edit1_Text that is present but empty counts. The lines are looked
    // for as sections of their own: for section "A", that is "A.RichEdit1_Lines".
    contents.holdsPackage = file.value(section, u"Edit1_Text").has_value() ||
                            file.hasSection(QString(section + QStringLiteral(".RichEdit1_Lines"))) ||
                            file.hasSection(QString(section + QStringLiteral(".RichEdit2_Lines")));
    contents.formVersion = numberValue(file.value(section, u"FormVersion"));
    return contents;
}

} // namespace vantrel
