#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <vector>

namespace vantrel {

// A word of a query, case-folded, ready to be looked for in many texts.
class FoldedWord {
public:
    explicit FoldedWord(const QString &word);

    const QString &word() const { return word_; }
    bool isAscii() const { return isAscii_; }
    const QStringMatcher &matcher() const { return matcher_; }
    const QByteArrayMatcher &asciiMatcher() const { return asciiMatcher_; }

private:
    QString word_;
    bool isAscii_;
    QStringMatcher matcher_;
    QByteArrayMatcher asciiMatcher_;
};

// A text as the boxes show it, with its case-folded form made once so that every search compares
// without folding again. ASCII text, as code mostly is, is held as its folded bytes and a bit for
// each capital letter, which give the text back when a match is shown: about an eighth more than
// the file's bytes. Other text is held as itself and its folded form.
class SearchText {
public:
    SearchText() = default;
    static SearchText of(const QString &text);
    // The text of a file's bytes as the boxes read them; ASCII bytes are never made a QString.
    static SearchText ofFile(QByteArray bytes);

    QString text() const;
    // Where the word first occurs in the folded text; -1 when it does not.
    qsizetype find(const FoldedWord &word) const;
    // The folded text's length differs from the text's only where folding a character made more.
    bool foldKeepsPositions() const { return !asciiFolded_.isNull() || folded_.size() == text_.size(); }
    // The bytes of memory its arrays take, for measuring the index.
    qsizetype heldBytes() const;

    // QString::toCaseFolded, quicker for ASCII text.
    static QString foldCase(const QString &text);

private:
    // Folds the bytes where they are, which only this text may hold.
    static SearchText ofAscii(QByteArray bytes);

    QByteArray asciiFolded_; // when the text is ASCII
    QByteArray capitals_;    // a bit for each character of asciiFolded_ that was a capital; empty for none
    QString text_;           // otherwise
    QString folded_;
};

// One listed coding: its type position 0..6, its position in that type's list, and its texts.
// A coding whose files are missing has empty texts and is found by its name only.
struct IndexedCoding {
    int type = 0;
    int row = 0;
    SearchText name;
    SearchText description;
    SearchText code;
};

// Where the first word of a query was found; also the order of the results.
enum class MatchPlace { Name, Description, Code };

struct FoundCoding {
    int type = 0;
    int row = 0;
    QString name;
    MatchPlace place = MatchPlace::Name;
    // "name", or the first line of the description or code that holds the first word, cut around
    // the match when it is long; matchStart and matchLength mark the word in it.
    QString shown;
    qsizetype matchStart = 0;
    qsizetype matchLength = 0;

    bool operator==(const FoundCoding &) const = default;
};

// The words of a query: split at blanks, empty pieces dropped.
QStringList queryWords(const QString &query);

// The codings of the seven lists, searchable by their names, descriptions and code.
class CodingIndex {
public:
    // Codings are added in tab order and list order; the results keep that order within a place.
    void add(IndexedCoding coding) { codings_.push_back(std::move(coding)); }
    void reserve(qsizetype codings) { codings_.reserve(std::size_t(codings)); }
    qsizetype size() const { return qsizetype(codings_.size()); }
    // The bytes of memory its texts take, for measuring.
    qsizetype heldBytes() const;

    // The codings in which every word of the query occurs, ignoring case, in the name, the
    // description or the code: those found by the first word in their name first, then in their
    // description, then in their code. No words find nothing.
    std::vector<FoundCoding> find(const QString &query) const;

private:
    std::vector<IndexedCoding> codings_;
};

} // namespace vantrel
