#include "rtf_reader.h"

#include "text_codec.h"

#include <QSet>

namespace vantrel {

namespace {

// Groups whose content is never text.
const QSet<QString> &skippedDestinations()
{
    static const QSet<QString> names = {
        QStringLiteral("fonttbl"),
        QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("header"),
        QStringLiteral("footer"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("object"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("fldinst"),
    };
    return names;
}

// What a group inherits from the one around it and loses at its closing brace; a change inside a
// group never reaches the outer text.
struct GroupState {
    bool skipping = false;
    int unicodeSkip = 1; // characters that stand in for each \uN
};

class RtfParser {
public:
    explicit RtfParser(const QString &rtf) : rtf_(rtf) {}

    QString run()
    {
        QList<GroupState> stack;
        GroupState state;
        while (pos_ < rtf_.size()) {
            const QChar c = rtf_.at(pos_);
            if (c == u'{') {
                stack.append(state);
                ++pos_;
                if (rtf_.mid(pos_, 2) == QLatin1String("\\*"))
                    state.skipping = true;
            } else if (c == u'}') {
                // A closing brace without an opening one is passed over and the state stays as it
                // is.
                if (!stack.isEmpty())
                    state = stack.takeLast();
                ++pos_;
            } else if (c == u'\\') {
                controlSymbol(state);
            } else if (c == u'\r' || c == u'\n') {
                // Raw line breaks only wrap the source; breaks in the result come from control
                // words or an escaped line break.
                ++pos_;
            } else {
                emitChar(state, c);
                ++pos_;
            }
        }
        return out_;
    }

private:
    void emitChar(const GroupState &state, QChar c)
    {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!state.skipping)
            out_ += c;
    }

    void controlSymbol(GroupState &state)
    {
        ++pos_; // the backslash
        if (pos_ >= rtf_.size())
            return;
        const QChar c = rtf_.at(pos_);
        if (!c.isLetter()) {
            ++pos_;
            switch (c.unicode()) {
            case u'\\':
            case u'{':
            case u'}': emitChar(state, c); break;
            case u'~': emitChar(state, QChar(0x00A0)); break;
            case u'_': emitChar(state, QChar(0x2011)); break;
            case u'\'': hexByte(state); break;
            case u'*': state.skipping = true; break;
            case u'\r':
            case u'\n': emitText(state, CrLf); break;
            default: break; // \- and other symbols show nothing
            }
            return;
        }
        const qsizetype wordStart = pos_;
        while (pos_ < rtf_.size() && rtf_.at(pos_).isLetter() && rtf_.at(pos_).unicode() < 128)
            ++pos_;
        const QString word = rtf_.mid(wordStart, pos_ - wordStart);
        bool hasParameter = false;
        int parameter = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < rtf_.size() && (rtf_.at(pos_) == u'-' || rtf_.at(pos_).isDigit())) {
            ++pos_;
            while (pos_ < rtf_.size() && rtf_.at(pos_).isDigit())
                ++pos_;
            parameter = rtf_.mid(numberStart, pos_ - numberStart).toInt(&hasParameter);
        }
        // Only one space is taken: of two spaces after \tab, the second is text.
        if (pos_ < rtf_.size() && rtf_.at(pos_) == u' ')
            ++pos_; // the delimiter belongs to the control word
        controlWord(state, word, hasParameter, parameter);
    }

    void controlWord(GroupState &state, const QString &word, bool hasParameter, int parameter)
    {
        if (word == QLatin1String("par") || word == QLatin1String("line")) {
            emitText(state, CrLf);
        } else if (word == QLatin1String("tab")) {
            emitText(state, QStringLiteral("\t"));
        } else if (word == QLatin1String("u") && hasParameter) {
            const char16_t unit = char16_t(parameter < 0 ? parameter + 65536 : parameter);
            emitText(state, QString(QChar(unit)));
            pendingSkip_ = state.unicodeSkip;
        } else if (word == QLatin1String("uc") && hasParameter) {
            state.unicodeSkip = qMax(0, parameter);
        } else if (skippedDestinations().contains(word)) {
            // Holds until the group closes, and groups opened inside it start out skipping as
            // well.
            state.skipping = true;
        }
    }

    void emitText(const GroupState &state, const QString &text)
    {
        pendingSkip_ = 0;
        if (!state.skipping)
            out_ += text;
    }

    void hexByte(const GroupState &state)
    {
        bool ok = false;
        const uint byte = rtf_.mid(pos_, 2).toUInt(&ok, 16);
        // Moves on even when the two characters are not hex digits, which then show nothing. Near
        // the end this may pass the text's size, which the loops' bounds checks allow for.
        pos_ += 2;
        if (ok)
            emitChar(state, decodeText(QByteArray(1, char(byte))).at(0));
    }

    // Not a copy: the source text must outlive the parser.
    const QString &rtf_;
    qsizetype pos_ = 0;
    int pendingSkip_ = 0;
    QString out_;
};

} // namespace

bool looksLikeRtf(const QString &text) { return text.startsWith(QLatin1String("{\\rtf")); }

QString rtfToPlainText(const QString &rtf) { return RtfParser(rtf).run(); }

} // namespace vantrel
