#include "program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace vantrel {

namespace {

// An arrow drawn by a style at whatever size it is asked for.
class StyleArrowEngine : public QIconEngine {
public:
    StyleArrowEngine(QStyle *style, QStyle::PrimitiveElement arrow) : style_(style), arrow_(arrow) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        if (!style_)
            return;
        QStyleOption option;
        option.rect = rect;
        option.palette = QApplication::palette();
        option.state = mode == QIcon::Disabled ? QStyle::State_None : QStyle::State_Enabled;
        style_->drawPrimitive(arrow_, &option, painter);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap arrow(size);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return arrow;
    }

    QIconEngine *clone() const override { return new StyleArrowEngine(style_, arrow_); }

private:
    QPointer<QStyle> style_;
    QStyle::PrimitiveElement arrow_;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            // The menus go on past the bar's end, to the right, or to the left in a right-to-left layout.
            const bool leftward =
                (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
            return QIcon(new StyleArrowEngine(const_cast<ProgramStyle *>(this),
                                              leftward ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight));
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void useProgramStyle()
{
    // The style the application would have used, by name: a command line's "-style" still counts.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace vantrel
