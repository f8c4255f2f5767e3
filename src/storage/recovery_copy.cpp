/*
 * Turns a recovery copy into bytes and back: a signature line, "key: value" header lines, an empty
 * line, then the text byte for byte. The writer and the reader share the key constants and name
 * tables below, so changing one of them changes how copies already on disk are read. The reader
 * returns nothing when the signature, the box or the encoding is missing or unknown, or a header
 * line has no separator. The folder function only works out a path and creates nothing.
 */
#include "recovery_copy.h"

#include <QDir>
#include <QUrl>

#include <array>
#include <utility>

namespace vantrel {

namespace {

// The first line of every copy, and the names of its header lines.
constexpr QByteArrayView Signature("Vantrel recovery copy");
constexpr QByteArrayView BoxKey("box");
constexpr QByteArrayView PathKey("path");
constexpr QByteArrayView ProjectKey("project");
constexpr QByteArrayView EncodingKey("encoding");
constexpr QByteArrayView MarkKey("byte-order-mark");
constexpr QByteArrayView BreaksKey("line-breaks");
constexpr QByteArrayView MadeKey("made");

// A value added to RecoveredBox or TextEncoding needs a row in its table: without one nameOf gives
// an empty name, and readRecoveryCopy refuses the copy.
constexpr std::array<std::pair<RecoveredBox, QByteArrayView>, 2> BoxNames{{
    {RecoveredBox::Editor, "editor"},
    {RecoveredBox::FileEditor, "file-editor"},
}};
constexpr std::array<std::pair<TextEncoding, QByteArrayView>, 4> EncodingNames{{
    {TextEncoding::Utf8, "UTF-8"},
    {TextEncoding::Windows1252, "Windows-1252"},
    {TextEncoding::Utf16LittleEndian, "UTF-16LE"},
    {TextEncoding::Utf16BigEndian, "UTF-16BE"},
}};
// Stands in the encoding line when the copy has no form. No row of EncodingNames may have this
// name, or the reader would drop that copy's form.
constexpr QByteArrayView NewText("new");
constexpr std::array<std::pair<LineBreaks, QByteArrayView>, 4> BreakNames{{
    {LineBreaks::CrLf, "CRLF"},
    {LineBreaks::Lf, "LF"},
    {LineBreaks::Cr, "CR"},
    {LineBreaks::Mixed, "mixed"},
}};

template <class Value, size_t Count>
QByteArrayView nameOf(const std::array<std::pair<Value, QByteArrayView>, Count> &names, Value value)
{
    for (const auto &[known, name] : names)
        if (known == value)
            return name;
    return {};
}

template <class Value, size_t Count>
std::optional<Value> valueOf(const std::array<std::pair<Value, QByteArrayView>, Count> &names, QByteArrayView name)
{
    for (const auto &[known, knownName] : names)
        if (knownName == name)
            return known;
    return std::nullopt;
}

void addLine(QByteArray &bytes, QByteArrayView key, QByteArrayView value)
{
    bytes.append(key).append(": ").append(value).append('\n');
}

// Paths are percent-encoded, so that a line break in a folder's name cannot end a header line.
QByteArray encodedPath(const QString &path) { return QUrl::toPercentEncoding(path, "/"); }
QString decodedPath(QByteArrayView value) { return QUrl::fromPercentEncoding(value.toByteArray()); }

} // namespace

QByteArray recoveryCopyBytes(const RecoveryCopy &copy)
{
    QByteArray bytes;
    bytes.reserve(copy.text.size() + 512);
    bytes.append(Signature).append('\n');
    addLine(bytes, BoxKey, nameOf(BoxNames, copy.box));
    addLine(bytes, PathKey, encodedPath(copy.path));
    addLine(bytes, ProjectKey, encodedPath(copy.project));
    if (copy.form) {
        addLine(bytes, EncodingKey, nameOf(EncodingNames, copy.form->encoding));
        addLine(bytes, MarkKey, copy.form->byteOrderMark ? "yes" : "no");
        addLine(bytes, BreaksKey, nameOf(BreakNames, copy.form->breaks));
    } else {
        addLine(bytes, EncodingKey, NewText);
    }
    // Written in UTC, so the time means the same moment whatever the zone it is read in.
    addLine(bytes, MadeKey, copy.madeAt.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    bytes.append('\n');
    bytes.append(copy.text);
    return bytes;
}

std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray &bytes)
{
    // Each header line starts with a key and paths have their line breaks encoded, so the first
    // empty line is the end of the header; blank lines within the text come later and stay part of
    // it.
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    // split gives at least one element even for an empty header, so front() is valid here.
    if (lines.front() != Signature)
        return std::nullopt;
    RecoveryCopy copy;
    bool hasBox = false;
    // Filled apart from the copy and handed over after the loop, since header lines may come in
    // any order and a new text must end up without a form.
    FileForm form;
    bool newText = false;
    bool hasEncoding = false;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QByteArray &line = lines[index];
        // Only the first separator splits the line. An empty path, written as "path: ", still
        // passes and gives an empty value.
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return std::nullopt;
        const QByteArrayView key = QByteArrayView(line).first(colon);
        const QByteArrayView value = QByteArrayView(line).sliced(colon + 2);
        if (key == BoxKey) {
            const std::optional<RecoveredBox> box = valueOf(BoxNames, value);
            if (!box)
                return std::nullopt;
            copy.box = *box;
            hasBox = true;
        } else if (key == PathKey) {
            copy.path = decodedPath(value);
        } else if (key == ProjectKey) {
            copy.project = decodedPath(value);
        } else if (key == EncodingKey) {
            newText = value == NewText;
            const std::optional<TextEncoding> encoding = valueOf(EncodingNames, value);
            if (!newText && !encoding)
                return std::nullopt;
            if (encoding)
                form.encoding = *encoding;
            hasEncoding = true;
        } else if (key == MarkKey) {
            form.byteOrderMark = value == "yes";
        } else if (key == BreaksKey) {
            // Unlike an unknown encoding, an unknown name here does not refuse the copy but reads
            // as CR LF.
            form.breaks = valueOf(BreakNames, value).value_or(LineBreaks::CrLf);
        } else if (key == MadeKey) {
            // A key that matches none of these branches is passed over, so an additional header
            // line does not make a copy unreadable.
            copy.madeAt = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
        }
    }
    // The other lines may be missing: their fields then keep the values that RecoveryCopy and
    // FileForm start with.
    if (!hasBox || !hasEncoding)
        return std::nullopt;
    if (!newText)
        copy.form = form;
    // Skips the two line feeds found above; for an empty text this gives an empty array.
    copy.text = bytes.mid(headerEnd + 2);
    return copy;
}

QString recoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Only an absolute path counts, as the XDG base-folder rules have it.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/vantrel/recovery");
}

} // namespace vantrel
