#pragma once

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

namespace vantrel::bench {

// The yardstick of the code boxes: a QScintilla box with UTF-8 text and the C highlighting, and
// nothing of the program's own. A floor sends no change notices: QScintilla's handling of them
// copies every text inserted.
struct BareCodeBox {
    enum Notices { Sent, None };
    explicit BareCodeBox(Notices notices = Sent)
    {
        box.setUtf8(true);
        box.setLexer(&lexer);
        if (notices == None)
            box.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0UL);
    }
    QsciLexerCPP lexer; // made first, so that it outlives the box that uses it
    QsciScintilla box;
};

} // namespace vantrel::bench
