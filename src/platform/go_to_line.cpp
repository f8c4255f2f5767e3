/*
 * Turns typed text such as "12" or "12:5" into a line and a column, and moves a code box's caret
 * there. One parser serves the dialog twice: at each change of the field, to enable or disable OK,
 * and once more after the dialog is accepted, to give the result. Places count from 1 here while
 * the box counts from 0, so askAndGoToLine() converts on the way in and on the way out.
 */
#include "go_to_line.h"

#include "code_box.h"
#include "dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel {

namespace {

std::optional<int> positiveNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Checked digit by digit because toInt() alone would also take a sign, as in "+5".
    for (QChar digit : text)
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // A number too large for an int fails the conversion, and "0" fails the range test.
    if (!isNumber || number < 1)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<LinePlace> readLinePlace(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const std::optional<int> line = positiveNumber(colon < 0 ? text : text.left(colon));
    if (!line)
        return std::nullopt;
    if (colon < 0)
        return LinePlace{*line, 1};
    // The split is at the first colon: "12:5:3" leaves "5:3" here, which is refused for its second
    // colon, and "12:" is refused for its empty column.
    const std::optional<int> column = positiveNumber(text.mid(colon + 1));
    if (!column)
        return std::nullopt;
    return LinePlace{*line, *column};
}

GoToLineDialog::GoToLineDialog(int currentLine, int lineCount, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GoToLineDialog"));
    setWindowTitle(QStringLiteral("Go to Line"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Line (1 to %1), or line:column:").arg(lineCount), this);
    label->setObjectName(QStringLiteral("lineLabel"));
    lineField_ = new QLineEdit(QString::number(currentLine), this);
    lineField_->setObjectName(QStringLiteral("lineField"));
    lineField_->selectAll();
    label->setBuddy(lineField_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("okButton"));
    layout->addWidget(label);
    layout->addWidget(lineField_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the field is filled, so the opening text is not tested: OK starts enabled,
    // which fits a currentLine of at least 1.
    connect(lineField_, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton_->setEnabled(readLinePlace(text).has_value()); });
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
}

std::optional<LinePlace> GoToLineDialog::place() const { return readLinePlace(lineField_->text()); }

void askAndGoToLine(Dialogs &dialogs, CodeBox &box)
{
    int line = 0, index = 0;
    box.getCursorPosition(&line, &index);
    GoToLineDialog dialog(line + 1, box.lines(), box.window());
    if (dialogs.execModal(&dialog) != QDialog::Accepted)
        return;
    const std::optional<LinePlace> place = dialog.place();
    if (!place)
        return;
    box.goToLine(std::min(place->line, box.lines()) - 1, place->column - 1);
    box.setFocus();
}

} // namespace vantrel
