#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {

class IniFile;

// A stored list is a section of its own: "Count" and the items "Item0" upward, each value under
// the quoting rule of ini_file.h. An empty list is written as no section at all. The items are
// texts or UTF-8 bytes, copied into the file as they are.
void writeList(IniFile &file, const QString &section, const QStringList &items);
void writeList(IniFile &file, const QString &section, const std::vector<QByteArrayView> &utf8Items);

// The raw values of a list section's items, read in one pass; nothing when its "Count" is
// missing, not a number or not above 0. The list has "Count" entries, a missing item reading as
// empty, but never more than the section's bytes could hold: no number in the file sizes it.
std::optional<std::vector<QByteArrayView>> readListValues(const IniFile &file, const QString &section);
// The same items as texts, unquoted and decoded.
std::optional<QStringList> readList(const IniFile &file, const QString &section);
// Raw values as unquoted UTF-8: the file's bytes where they are UTF-8, decoded by the text rules and
// encoded again where not. `converted` keeps the bytes that the views of the latter point to;
// `readAsWindows1252`, when given, receives the UTF-8 form of each item that was not UTF-8.
std::vector<QByteArrayView> listAsUtf8Items(std::vector<QByteArrayView> values, std::vector<QByteArray> &converted,
                                            QSet<QByteArray> *readAsWindows1252 = nullptr);
// UTF-8 items as the file is to hold them: an item that was read as Windows-1252 goes back in it,
// every other item as UTF-8. `converted` keeps the bytes the views of the former point to.
std::vector<QByteArrayView> itemsAsRead(std::vector<QByteArrayView> items, const QSet<QByteArray> &readAsWindows1252,
                                        std::vector<QByteArray> &converted);
// Raw values as the UTF-8 text of a code box, each followed by CR LF.
QByteArray listAsUtf8Text(std::vector<QByteArrayView> values);

} // namespace vantrel
