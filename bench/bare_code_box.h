#pragma once

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

namespace vantrel::bench {

// The yardstick of the code boxes: a QScintilla box with UTF-8 text and the C highlighting, and
// nothing of the program's own.
struct BareCodeBox {
    BareCodeBox()
    {
        box.setUtf8(true);
        box.setLexer(&lexer);
    }
    QsciLexerCPP lexer; // made first, so that it outlives the box that uses it
    QsciScintilla box;
};

} // namespace vantrel::bench
