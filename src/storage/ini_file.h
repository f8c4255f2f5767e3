#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel {

// An INI-style file held in memory: "[section]" lines and "key=value" lines, the first "=" ending
// the key. Section and key names match without regard to letter case. Other lines (comments) are kept;
// blank lines only set sections apart, so a file written back keeps everything that was not changed. Reading
// and writing are one pass over the text.
class IniFile {
public:
    // An empty file when the text is empty or holds no sections.
    static IniFile parse(QStringView text);
    // The file at a path, decoded as text files are; an empty file when it cannot be read.
    static IniFile read(const QString &path);
    QString toText() const;

    // The value as it stands after the first "=", blanks and tabs at its ends kept; nothing when
    // the section or key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // Replaces the key's value, or adds the key (and the section) at the end.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes a section with all its keys; a missing section is no error.
    void eraseSection(QStringView section);
    bool hasSection(QStringView section) const;

    using Entry = std::pair<QString, QString>;
    // The keys and values of a section in file order; empty when the section is missing.
    std::vector<Entry> entries(QStringView section) const;
    // Puts a section with exactly these keys in place of one of that name.
    void replaceSection(const QString &section, std::vector<Entry> entries);

private:
    struct Line {
        QString key; // empty for a line kept as it stands
        QString text; // the value, or the whole line when kept as it stands
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        bool erased = false;
        // Folded key -> index in lines, built on the first look-up: large list sections are read
        // and written whole and never need it.
        mutable QHash<QString, qsizetype> keys;
        mutable bool indexed = false;
        const QHash<QString, qsizetype> &keyIndex() const;
    };

    static QString fold(QStringView name);
    qsizetype sectionIndex(QStringView name) const;
    Section *findSection(QStringView name);
    const Section *findSection(QStringView name) const;

    std::vector<QString> leadingLines_; // lines before the first section
    std::vector<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_;
    // Writes and reads come in runs on one section; the last one found is remembered.
    mutable QString lastSection_;
    mutable qsizetype lastSectionIndex_ = -1;
};

// The value rules of stored texts and list items: a value whose first and last characters are
// both a double quote, or both an apostrophe, gets one more double quote at each end; reading
// removes one pair of equal quotes around a value.
QString quoteValue(const QString &value);
QString unquoteValue(const QString &value);

// Drops blanks and control characters (code 32 and below) at both ends.
QString trimControls(const QString &text);

// A stored number: the value with its ends trimmed as trimControls does, read as a decimal whole
// number; the fallback when the value is missing or not a number.
int numberValue(const std::optional<QString> &value, int fallback = 0);

} // namespace vantrel
