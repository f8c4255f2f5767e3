#include "program_info_window.h"

#include "makefile_template.h"
#include "new_project_window.h"
#include "project_opening.h"

#include "platform/code_box.h"
#include "platform/filtered_edit.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/file_io.h"
#include "storage/text_holder.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

namespace {

constexpr int RootInfWidth = 257;
constexpr int MakefileHeight = 201;

const QString ProgramNameChars = QStringLiteral("qazxswedcvfrtgbnhyujmkiolpQAZXSWEDCVFRTGBNHYUJMKIOLP1234567890");

QLabel *label(QWidget *parent, int number, const QString &text, const QRect &geometry, LabelWrap wrap = LabelWrap::None)
{
    return fittedLabel(parent, QStringLiteral("Label%1").arg(number), text, geometry, wrap);
}

} // namespace

TForm4::TForm4(Forms &forms, ProjectHost &host)
    : Form(forms,
           {QStringLiteral("TForm4"), QStringLiteral("Setup root.inf"), QSize(600, 509), FormBorder::Sizeable, true}),
      host_(host)
{
    RichEdit1 = placeControl<QPlainTextEdit>(this, QStringLiteral("RichEdit1"), QRect(343, 0, RootInfWidth, 308));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);

    ComboBox1 = placeControl<QComboBox>(this, QStringLiteral("ComboBox1"), QRect(112, 8, 97, 21));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("root"), QStringLiteral("application"), QStringLiteral("game")});
    // "root" shows, but nothing is chosen until the user picks an entry.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("root"));

    Edit1 = placeControl<QLineEdit>(this, QStringLiteral("Edit1"), QRect(208, 48, 121, 21));
    Edit2 = placeControl<FilteredEdit>(this, QStringLiteral("Edit2"), QRect(208, 88, 121, 21));
    Edit2->setValidChars(ProgramNameChars);
    Edit3 = placeControl<QLineEdit>(this, QStringLiteral("Edit3"), QRect(208, 128, 121, 21));
    Edit4 = placeControl<QLineEdit>(this, QStringLiteral("Edit4"), QRect(208, 168, 121, 21));
    Edit5 = placeControl<QLineEdit>(this, QStringLiteral("Edit5"), QRect(104, 208, 225, 21));
    Button1 =
        placeControl<QPushButton>(this, QStringLiteral("Button1"), QRect(176, 240, 75, 25), QStringLiteral("Compile"));
    Button2 =
        placeControl<QPushButton>(this, QStringLiteral("Button2"), QRect(256, 240, 75, 25), QStringLiteral("Save"));
    Button2->setEnabled(false);

    RichEdit2 = placeControl<CodeBox>(this, QStringLiteral("RichEdit2"), QRect(0, 308, 600, MakefileHeight),
                                      CodeLanguage::Makefile);
    RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBox(RichEdit2, TextBoxKind::RichPlain).assignLines(makefileTemplate());

    label(this, 1, QStringLiteral("Select Program Type:"), QRect(8, 16, 102, 13));
    label(this, 2, QStringLiteral("Type the name to appear on Desktop:"), QRect(24, 48, 180, 13));
    label(this, 3, QStringLiteral("Type the Actual Program name:\n(No Spaces)"), QRect(48, 88, 149, 26));
    label(this, 4, QStringLiteral("Type Program Version eg: 1.1.23:"), QRect(40, 128, 158, 13));
    label(this, 5, QStringLiteral("Type Minimum CYOS Version EG: 1.2.53:"), QRect(0, 168, 195, 13));
    label(this, 6, QStringLiteral("Copyright Info here:"), QRect(0, 208, 92, 13));
    QLabel *note =
        label(this, 7,
              QStringLiteral("The box below contains the Scripts for your program, You MUST edit them and set them "
                             "up to compile the program correctly"),
              QRect(0, 272, 329, 33), LabelWrap::Words);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    setTabChain({RichEdit1, ComboBox1, Edit1, Edit2, Edit3, Edit4, Edit5, Button1, Button2, RichEdit2});

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(dialogs, Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    // The makefile box keeps to the bottom edge, the root.inf box to the right edge above it.
    const int bottomTop = height() - MakefileHeight;
    RichEdit2->setGeometry(0, bottomTop, width(), MakefileHeight);
    RichEdit1->setGeometry(width() - RootInfWidth, 0, RootInfWidth, bottomTop);
    Form::resizeEvent(event);
}

void TForm4::Button1Click()
{
    if (ComboBox1->currentIndex() < 0) {
        forms().dialogs().information(this,
                                      QStringLiteral("Cannot Continue!, You Havent Selected your Root Information"));
        return;
    }
    const QString empty;
    TextBox rootInf(RichEdit1, TextBoxKind::RichPlain);
    for (const QString &line : {ComboBox1->currentText(), Edit1->text(), Edit2->text(), empty, empty, empty, empty,
                                Edit3->text(), Edit4->text(), Edit5->text()})
        rootInf.add(line);
    Button2->setEnabled(true);
}

bool TForm4::mayReplaceProjectFiles(const QString &projectFolder)
{
    QStringList found;
    for (const QString &name : {QStringLiteral("makefile"), QStringLiteral("res/root.inf")})
        if (QFileInfo::exists(projectFolder + u'/' + name))
            found << name;
    if (QFileInfo(projectFolder + QStringLiteral("/res/Filer.list")).size() > 0)
        found << QStringLiteral("res/Filer.list");
    if (found.isEmpty())
        return true;
    const QString question = QStringLiteral("The project %1 already has %2. Replace them?")
                                 .arg(projectFolder, found.join(QStringLiteral(", ")));
    return forms().dialogs().message(this, question, confirmationCaption(), MessageButtons::YesNo,
                                     MessageIcon::Question) == Answer::Yes;
}

void TForm4::Button2Click()
{
    const QString folder = forms().window<TForm5>().projectFolder();
    if (!mayReplaceProjectFiles(folder))
        return;
    TextBox rootInf(RichEdit1, TextBoxKind::RichPlain);
    rootInf.save(folder + QStringLiteral("/res/root.inf"));
    TextBox(RichEdit2, TextBoxKind::RichPlain).save(folder + QStringLiteral("/makefile"));
    close();
    ProjectOpening opening;
    opening.enableEditor = true;
    opening.enableOpenCFile = true;
    openProject(forms(), host_, opening);
    writeFileOrRaise(folder + QStringLiteral("/res/Filer.list"), QByteArray());
    // Only now that every file is written: a failed write leaves what the user typed to save again.
    for (QLineEdit *edit : {Edit1, static_cast<QLineEdit *>(Edit2), Edit3, Edit4, Edit5})
        edit->clear();
    Button2->setEnabled(false);
    rootInf.clear();
}

} // namespace vantrel
