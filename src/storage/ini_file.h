#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel {

// An INI-style file held as the bytes it was read from: "[section]" lines and "key=value" lines,
// the first "=" ending the key. Section and key names match without regard to letter case; a
// section that appears more than once reads as one. Writing changes only the sections it names:
// every other byte (order, blank lines, comments, odd lines, repeated sections, line breaks) is
// written back exactly as it was read, and a changed section stays where it stood.
class IniFile {
public:
    // An empty file when the text is empty or holds no sections.
    static IniFile parse(QStringView text);
    static IniFile parseBytes(QByteArray bytes);
    // The file at a path; an empty file when it cannot be read.
    static IniFile read(const QString &path);
    // The file with every change made: bytes to write, or the same decoded as text files are.
    QByteArray toBytes() const;
    QString toText() const;

    // The value as it stands after the first "=", blanks and tabs at its ends kept; nothing when
    // the section or key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // Replaces the key's value where it stands, or adds the key after the section's last line
    // (and the section at the end of the file).
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes a section, every occurrence with all its keys; a missing section is no error.
    void eraseSection(QStringView section);
    bool hasSection(QStringView section) const;

    using Entry = std::pair<QString, QString>;
    // The keys and values of a section in file order; empty when the section is missing.
    std::vector<Entry> entries(QStringView section) const;
    // Every "key=value" line of a section in file order, as the raw bytes of the key (blanks at its
    // ends dropped) and of the value; lines without "=" are passed over.
    void forEachEntry(QStringView section,
                      const std::function<void(QByteArrayView key, QByteArrayView value)> &visit) const;
    // Puts a section with exactly these keys in place of one of that name.
    void replaceSection(const QString &section, const std::vector<Entry> &entries);
    // The same with the section's lines given as bytes, each ending with its line break: the
    // fast way for large lists.
    void replaceSectionLines(const QString &section, QByteArray lines);

private:
    // One occurrence of a section: its header line and the lines up to the next header.
    struct Span {
        qsizetype header;
        qsizetype body;       // the first line after the header
        qsizetype contentEnd; // after the last line that is not blank
        qsizetype end;        // the next header, or the end of the file
    };
    enum class Change { None, Edited, Replaced, Erased };
    struct Section {
        QString name;
        std::vector<Span> spans;
        Change change = Change::None;
        QByteArray lines;                               // Replaced: the section's new lines
        std::vector<std::pair<QString, QString>> edits; // Edited: keys and new values, in order
    };

    static QString fold(QStringView name);
    Section *findSection(QStringView name);
    const Section *findSection(QStringView name) const;
    Section &sectionForWriting(const QString &name);
    void visitLines(const Section &section,
                    const std::function<void(QByteArrayView key, QByteArrayView value)> &visit) const;
    void writeEdited(QByteArray &out, const Section &section, size_t spanIndex, std::vector<bool> &written) const;

    QByteArray bytes_;
    qsizetype firstHeader_ = 0;
    std::vector<Section> sections_;
    std::vector<std::pair<size_t, size_t>> spanOrder_; // section, span: every occurrence in file order
    QHash<QString, size_t> index_;                     // folded name -> section
};

// The value rules of stored texts and list items: a value whose first and last characters are
// both a double quote, or both an apostrophe, gets one more double quote at each end; reading
// removes one pair of equal quotes around a value.
QString quoteValue(const QString &value);
bool needsQuotes(QStringView value);
bool needsQuotes(QByteArrayView utf8Value);
QString unquoteValue(const QString &value);
QByteArrayView unquoteValue(QByteArrayView utf8Value);

// Drops blanks and control characters (code 32 and below) at both ends.
QString trimControls(const QString &text);

// A stored number: the value with its ends trimmed as trimControls does, read as a decimal whole
// number; the fallback when the value is missing or not a number.
int numberValue(const std::optional<QString> &value, int fallback = 0);

} // namespace vantrel
