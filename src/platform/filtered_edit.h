#pragma once

#include <QColor>
#include <QLineEdit>

namespace vantrel {

// A text field that refuses typed characters outside ValidChars, silently. Backspace and the
// editing keys that type nothing (arrows, Delete, Home, End) work as usual; control characters
// (Enter, Escape, Ctrl+C/X/V/Z) count as typed characters and are refused too. Text that arrives
// otherwise (a paste from the context menu or Shift+Insert, setText) is not filtered.
class FilteredEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString ValidChars READ validChars WRITE setValidChars)
    Q_PROPERTY(bool ValidateChars READ validateChars WRITE setValidateChars)
    Q_PROPERTY(Qt::Alignment Alignment READ textAlignment WRITE setTextAlignment)
    Q_PROPERTY(QColor ColorDisabled READ colorDisabled WRITE setColorDisabled)
public:
    explicit FilteredEdit(QWidget *parent = nullptr);

    QString validChars() const { return validChars_; }
    void setValidChars(const QString &chars) { validChars_ = chars; }
    bool validateChars() const { return validateChars_; }
    void setValidateChars(bool on) { validateChars_ = on; }

    // Where the text stands while the field does not have the focus; with the focus it is left.
    Qt::Alignment textAlignment() const { return alignment_; }
    void setTextAlignment(Qt::Alignment alignment);

    // The background while disabled; the text is then drawn grey.
    QColor colorDisabled() const { return colorDisabled_; }
    void setColorDisabled(const QColor &color);

    // Whether the filter lets this character in.
    bool accepts(QChar c) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString validChars_;
    bool validateChars_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor colorDisabled_;
};

} // namespace vantrel
