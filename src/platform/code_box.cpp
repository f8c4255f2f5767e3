#include "code_box.h"

#include "go_to_line.h"
#include "quiet_accessibility.h"
#include "search_bar.h"
#include "utf8_text.h"
#include "window_layout.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexermakefile.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace vantrel {

namespace {

// A mark's background marker is its number; its margin symbol follows the two backgrounds, and its
// underline is an indicator of the box's own range.
constexpr int SymbolMarkerOffset = 2;
constexpr int MarkMargin = 1;
constexpr int MarkMarginWidth = 14;
int underlineIndicator(LineMark mark) { return QsciScintillaBase::INDIC_CONTAINER + int(mark); }
constexpr LineMark LineMarks[] = {LineMark::Error, LineMark::Warning};

QColor mixed(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The highlighting colours, one set for light fields and one for dark ones.
struct SyntaxColours {
    QColor comment, keyword, string, number, preprocessor, error;
};

SyntaxColours syntaxColours(bool darkField)
{
    if (darkField)
        return {QColor(0x8f, 0xbf, 0x8f), QColor(0x8f, 0xaf, 0xff), QColor(0xef, 0x9f, 0x8f),
                QColor(0xdf, 0xbf, 0x6f), QColor(0xcf, 0x9f, 0xcf), QColor(0xff, 0x70, 0x70)};
    return {QColor(0x2f, 0x6f, 0x2f), QColor(0x1f, 0x3f, 0xbf), QColor(0xa0, 0x30, 0x1f),
            QColor(0x80, 0x50, 0x00), QColor(0x7f, 0x2f, 0x7f), QColor(0xc0, 0x00, 0x00)};
}

void colourStyles(QsciLexer *lexer, CodeLanguage language, const SyntaxColours &colours)
{
    if (language == CodeLanguage::C) {
        for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                          QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword})
            lexer->setColor(colours.comment, style);
        for (int style : {QsciLexerCPP::Keyword, QsciLexerCPP::KeywordSet2})
            lexer->setColor(colours.keyword, style);
        for (int style : {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString, QsciLexerCPP::RawString})
            lexer->setColor(colours.string, style);
        lexer->setColor(colours.number, QsciLexerCPP::Number);
        lexer->setColor(colours.preprocessor, QsciLexerCPP::PreProcessor);
        lexer->setColor(colours.error, QsciLexerCPP::UnclosedString);
    } else if (language == CodeLanguage::Makefile) {
        lexer->setColor(colours.comment, QsciLexerMakefile::Comment);
        lexer->setColor(colours.preprocessor, QsciLexerMakefile::Preprocessor);
        lexer->setColor(colours.number, QsciLexerMakefile::Variable);
        lexer->setColor(colours.keyword, QsciLexerMakefile::Target);
        lexer->setColor(colours.error, QsciLexerMakefile::Error);
    }
}

QsciLexer *newLexer(CodeLanguage language, QObject *parent)
{
    switch (language) {
    case CodeLanguage::C: return new QsciLexerCPP(parent);
    case CodeLanguage::Makefile: return new QsciLexerMakefile(parent);
    case CodeLanguage::None: break;
    }
    return nullptr;
}

int digitsOf(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

CodeBox::CodeBox(CodeLanguage language, QWidget *parent) : CodeBox(language, {}, parent) {}

CodeBox::CodeBox(CodeLanguage language, CodeBoxFeatures features, QWidget *parent)
    : QsciScintilla(parent), features_(features)
{
    setUtf8(true);
    // Typed and pasted line breaks are CR LF, like every line break the boxes hold.
    setEolMode(EolWindows);
    setWrapMode(WrapNone);
    // The horizontal scroll bar follows the widest line shown instead of a fixed guess.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    // A line is measured in pieces, and QScintilla keeps the widths of 1,024 pieces by default. A
    // long line of code has far more (a megabyte of it took a second to show and again at each key);
    // with room for 65,536 pieces, about a tenth, for about a megabyte of memory.
    SendScintilla(SCI_SETPOSITIONCACHE, 65536);
    // The layouts of all lines shown are kept, not only the caret's: a long line in view is not
    // measured again at each paint while the caret is on another line.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    setAutoIndent(true);
    setBraceMatching(SloppyBraceMatch);
    setCaretLineVisible(true);
    // No symbol margin; the number margin only where asked for.
    setMarginWidth(1, 0);
    setMarginWidth(0, 0);
    if (features_.lineNumbers) {
        setMarginType(0, NumberMargin);
        setMarginLineNumbers(0, true);
        connect(this, &QsciScintilla::linesChanged, this, &CodeBox::fitLineNumberMargin);
    }
    // Defined before the colours are applied: a definition sets its marker's colours back.
    for (LineMark mark : LineMarks) {
        markerDefine(Background, int(mark));
        markerDefine(mark == LineMark::Error ? Circle : RightTriangle, int(mark) + SymbolMarkerOffset);
        indicatorDefine(SquiggleIndicator, underlineIndicator(mark));
        // Drawn over the text, so that the caret line's tint does not hide it.
        setIndicatorDrawUnder(false, underlineIndicator(mark));
    }
    setMarginType(MarkMargin, QsciScintilla::SymbolMargin);
    setMarginMarkerMask(MarkMargin, (1 << SymbolMarkerOffset) | (1 << (SymbolMarkerOffset + 1)));
    setMarginSensitivity(MarkMargin, false);
    setLanguage(language);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &CodeBox::noteEdit);
    describePlainlyWhileNoClientListens(staticMetaObject);
    askForAnnouncements(accessibilityClientListens());
    QAccessible::installActivationObserver(this);

    if (features_.find)
        addSearchActions();
}

void CodeBox::addSearchActions()
{
    auto action = [this](const char *name, const QString &caption, const QList<QKeySequence> &keys, auto command) {
        auto *made = new QAction(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcuts(keys);
        // Anywhere in the box's window, as in the editors users know: a window has one box with find.
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        connect(made, &QAction::triggered, this, command);
        searchActions_ << made;
    };
    action("findItem", QStringLiteral("&Find..."), {QKeySequence::Find}, [this] { ensureSearchBar().showFor(false); });
    action("findNextItem", QStringLiteral("Find &Next"), {QKeySequence(Qt::Key_F3)},
           [this] { ensureSearchBar().findAgain(); });
    action("findPreviousItem", QStringLiteral("Find &Previous"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
           [this] { ensureSearchBar().findAgain(true); });
    action("replaceItem", QStringLiteral("&Replace..."), {QKeySequence(Qt::CTRL | Qt::Key_H)},
           [this] { ensureSearchBar().showFor(true); });
    if (features_.dialogs) {
        // Ctrl+L as Geany has it: the component's own "cut line" there gives way.
        if (QsciCommand *lineCut = standardCommands()->boundTo((Qt::CTRL | Qt::Key_L).toCombined()))
            lineCut->setKey(0);
        action("goToLineItem", QStringLiteral("&Go to Line..."),
               {QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_L)},
               [this] { askAndGoToLine(*features_.dialogs, *this); });
    }
}

SearchBar &CodeBox::ensureSearchBar()
{
    if (!searchBar_) {
        searchBar_ = new SearchBar(*this, this);
        connect(searchBar_, &SearchBar::shownChanged, this, &CodeBox::placeSearchBar);
    }
    return *searchBar_;
}

QLineEdit *CodeBox::findField() const { return searchBar_ ? searchBar_->findField() : nullptr; }

CodeBox::~CodeBox()
{
    QAccessible::removeActivationObserver(this);
    // The bar is hidden with the box's children once this part of the box is gone: it must not tell
    // the box then.
    if (searchBar_)
        searchBar_->disconnect(this);
}

void CodeBox::accessibilityActiveChanged(bool active)
{
    askForAnnouncements(active);
    describeForClients(this);
}

void CodeBox::askForAnnouncements(bool active)
{
    // Changes are seen by the notices sent before them. Scintilla tells accessibility clients
    // of an insert or a removal on the notices sent after it, which count every character in front
    // of the change and copy the text inserted; they are asked for only while a client listens.
    unsigned long notices = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE;
    if (active)
        notices |= SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT;
    SendScintilla(SCI_SETMODEVENTMASK, notices);
}

void CodeBox::setLanguage(CodeLanguage language)
{
    QsciLexer *previous = lexer();
    language_ = language;
    setLexer(newLexer(language, this));
    // No fold margin is shown, so the lexers work out no folding: a fold level that changes as a
    // key is typed would have the whole box painted again, not the one line.
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
    delete previous;
    applyFont();
    applyColours();
}

void CodeBox::applyFont()
{
    QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The desktop's choice first; faces known to be fixed-width where its name is only an alias.
    face.setFamilies({face.family(), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Noto Sans Mono"), QStringLiteral("Noto Mono")});
    face.setStyleHint(QFont::TypeWriter);
    face.setFixedPitch(true);
    face.setPointSize(ProgramFontPointSize);
    if (QsciLexer *current = lexer()) {
        current->setDefaultFont(face);
        current->setFont(face, -1);
    } else {
        setFont(face);
        // Styles a previous highlighting left behind take the face too.
        SendScintilla(SCI_STYLECLEARALL);
    }
    setMarginsFont(face);
    numberDigits_ = 0;
    fitLineNumberMargin();
}

void CodeBox::applyColours()
{
    const QPalette colours = palette();
    // A disabled box shows its text in the palette's disabled colours, without highlighting, as
    // the other disabled fields do.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor base = colours.color(group, QPalette::Base);
    const QColor text = colours.color(group, QPalette::Text);
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    if (QsciLexer *current = lexer()) {
        current->setDefaultPaper(base);
        current->setDefaultColor(text);
        current->setPaper(base, -1);
        current->setColor(text, -1);
        if (isEnabled())
            colourStyles(current, language_, syntaxColours(base.lightness() < 128));
    } else {
        setPaper(base);
        setColor(text);
    }
    setCaretForegroundColor(text);
    setCaretLineBackgroundColor(isEnabled() ? mixed(base, highlight, 0.12) : base);
    setSelectionBackgroundColor(highlight);
    setSelectionForegroundColor(colours.color(QPalette::Active, QPalette::HighlightedText));
    setMatchedBraceBackgroundColor(mixed(base, highlight, 0.35));
    const bool darkField = base.lightness() < 128;
    setMarkerBackgroundColor(mixed(base, QColor(0xff, 0x30, 0x30), darkField ? 0.35 : 0.2), int(LineMark::Error));
    setMarkerBackgroundColor(mixed(base, QColor(0xff, 0xc0, 0x00), darkField ? 0.35 : 0.25), int(LineMark::Warning));
    const QColor errorColour(0xe0, 0x20, 0x20);
    const QColor warningColour(0xe0, 0x90, 0x00);
    for (LineMark mark : LineMarks) {
        const QColor &colour = mark == LineMark::Error ? errorColour : warningColour;
        setMarkerBackgroundColor(colour, int(mark) + SymbolMarkerOffset);
        setMarkerForegroundColor(colour.darker(130), int(mark) + SymbolMarkerOffset);
        setIndicatorForegroundColor(colour, underlineIndicator(mark));
    }
    setMatchedBraceForegroundColor(text);
    setUnmatchedBraceForegroundColor(syntaxColours(darkField).error);
    setMarginsBackgroundColor(colours.color(QPalette::Active, QPalette::Window));
    setMarginsForegroundColor(mixed(colours.color(QPalette::Active, QPalette::WindowText),
                                    colours.color(QPalette::Active, QPalette::Window), 0.35));
    if (emptyHint_) {
        // The hint is shown on a disabled box, but must not look disabled itself.
        QPalette hintColours = emptyHint_->palette();
        hintColours.setColor(QPalette::Disabled, QPalette::WindowText,
                             colours.color(QPalette::Active, QPalette::PlaceholderText));
        emptyHint_->setPalette(hintColours);
    }
}

void CodeBox::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        applyColours();
    if (event->type() == QEvent::EnabledChange) {
        showEmptyHintIfIdle();
        for (QAction *action : std::as_const(searchActions_))
            action->setEnabled(isEnabled());
    }
}

void CodeBox::setEmptyHint(const QString &text)
{
    if (!emptyHint_) {
        emptyHint_ = new QLabel(viewport());
        emptyHint_->setObjectName(QStringLiteral("EmptyHint"));
        emptyHint_->setAlignment(Qt::AlignCenter);
        emptyHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        applyColours();
    }
    emptyHint_->setText(text);
    showEmptyHintIfIdle();
}

void CodeBox::showEmptyHintIfIdle()
{
    if (!emptyHint_)
        return;
    const bool idle = !isEnabled() && isEmpty() && !emptyHint_->text().isEmpty();
    if (idle) {
        // Across the text area, a third of the way down.
        const QRect area = viewport()->rect();
        const int height = emptyHint_->sizeHint().height();
        emptyHint_->setGeometry(0, area.height() / 3 - height / 2, area.width(), height);
    }
    emptyHint_->setVisible(idle);
}

void CodeBox::fitLineNumberMargin()
{
    if (!features_.lineNumbers)
        return;
    const int digits = digitsOf(lines());
    if (digits == numberDigits_)
        return;
    numberDigits_ = digits;
    setMarginWidth(0, QString(qMax(digits, 2) + 1, u'9'));
}

QString CodeBox::heldText() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return utf8Text(QByteArrayView(bytes, length)); // a U+FEFF at the start stays a character of the text
}

QByteArray CodeBox::heldUtf8() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER)), length);
}

bool CodeBox::isEmpty() const { return SendScintilla(SCI_GETLENGTH) == 0; }

void CodeBox::replaceText(const QString &text) { replaceUtf8(text.toUtf8()); }

void CodeBox::replaceUtf8(QByteArrayView bytes)
{
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 0);
    // Without undo collection a large text is not copied into the history first.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    // The length-counted append keeps NUL characters, which SCI_SETTEXT would end the text at.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
    announceEdit();
}

void CodeBox::clear() { replaceText(QString()); }

void CodeBox::markLine(int line, LineMark mark)
{
    if (line < 0 || line >= lines())
        return;
    markerAdd(line, int(mark));
    markerAdd(line, int(mark) + SymbolMarkerOffset);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(underlineIndicator(mark)));
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
    setMarginWidth(MarkMargin, MarkMarginWidth);
}

void CodeBox::clearLineMarks()
{
    for (LineMark mark : LineMarks) {
        markerDeleteAll(int(mark));
        markerDeleteAll(int(mark) + SymbolMarkerOffset);
        SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(underlineIndicator(mark)));
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
    }
    setMarginWidth(MarkMargin, 0);
}

std::optional<LineMark> CodeBox::lineMark(int line) const
{
    const unsigned markers = const_cast<CodeBox *>(this)->markersAtLine(line);
    for (LineMark mark : LineMarks)
        if (markers & (1u << int(mark)))
            return mark;
    return std::nullopt;
}

bool CodeBox::lineMarkStaysInSight(int line) const
{
    const std::optional<LineMark> mark = lineMark(line);
    if (!mark)
        return false;
    auto *box = const_cast<CodeBox *>(this);
    const long start = box->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = box->SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const unsigned long indicator = static_cast<unsigned long>(underlineIndicator(*mark));
    const bool underlined = end == start || (box->SendScintilla(SCI_INDICATORVALUEAT, indicator, start) != 0 &&
                                             box->SendScintilla(SCI_INDICATOREND, indicator, start) >= end &&
                                             !box->SendScintilla(SCI_INDICGETUNDER, indicator));
    const bool symbolShown = (box->markersAtLine(line) & (1u << (int(*mark) + SymbolMarkerOffset))) &&
                             box->marginWidth(MarkMargin) > 0 &&
                             box->marginType(MarkMargin) == QsciScintilla::SymbolMargin &&
                             (box->marginMarkerMask(MarkMargin) & (1 << (int(*mark) + SymbolMarkerOffset)));
    return underlined && symbolShown;
}

void CodeBox::goToLine(int line, int column)
{
    if (column > 0) {
        // A column past the line's end is its end; the component would go on into the next line.
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        column = std::min(column,
                          static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), end)));
    }
    setCursorPosition(line, std::max(column, 0));
    const long shown = SendScintilla(SCI_LINESONSCREEN);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, line - shown / 3)));
}

void CodeBox::appendText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 0);
    // An undo step of its own, not merged with what was typed just before.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
    announceEdit();
}

void CodeBox::replaceAllAsEdit(QByteArrayView text)
{
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
    // The length-counted replacement keeps NUL characters.
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    announceEdit();
}

void CodeBox::noteEdit()
{
    if (editPending_)
        return;
    editPending_ = true;
    linesBeforeEdit_ = lines();
    // A change made outside the box's events and the calls above.
    QTimer::singleShot(0, this, &CodeBox::announceEdit);
}

void CodeBox::announceEdit()
{
    if (!editPending_)
        return;
    editPending_ = false;
    showEmptyHintIfIdle();
    emit textChanged();
    if (lines() != linesBeforeEdit_)
        emit linesChanged();
}

bool CodeBox::event(QEvent *event)
{
    const bool handled = QsciScintilla::event(event);
    announceEdit();
    return handled;
}

bool CodeBox::viewportEvent(QEvent *event)
{
    const bool handled = QsciScintilla::viewportEvent(event);
    announceEdit();
    return handled;
}

bool CodeBox::findText(const QString &text)
{
    if (text.isEmpty())
        return false;
    const bool found = findFirst(text, false, false, false, true);
    if (!found)
        QApplication::beep();
    return found;
}

void CodeBox::placeSearchBar()
{
    if (!searchBar_)
        return;
    // Below the text area, which gives up the bar's height while it is shown.
    const int height = searchBar_->barHeight();
    setViewportMargins(0, 0, 0, height);
    const QRect area = viewport()->geometry();
    searchBar_->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

void CodeBox::resizeEvent(QResizeEvent *event)
{
    QsciScintilla::resizeEvent(event);
    placeSearchBar();
    showEmptyHintIfIdle();
}

} // namespace vantrel
