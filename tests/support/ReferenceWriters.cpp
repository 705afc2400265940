#include "ReferenceWriters.h"

#include "model/ElementKinds.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string_view>

namespace pagesmith::test {

namespace {

// Bytes 0x80..0x9F; the five the code page leaves unassigned stand for themselves.
const char32_t HighBytes[32] = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178'};

// U+00E9 is written as the byte 0xE9, and U+20AC, at index 0 of the table, as 0x80. U+4F60 is in
// neither range nor table and becomes "&#20320;". U+0081 is in the table and keeps its byte, while
// U+0080 is not and becomes "&#128;".
void appendByteOrReference(char32_t character, QByteArray& bytes) {
    static const QHash<char32_t, char> high = [] {
        QHash<char32_t, char> byteOf;
        for (int index = 0; index < 32; ++index) {
            byteOf.insert(HighBytes[index], static_cast<char>(0x80 + index));
        }
        return byteOf;
    }();
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        bytes += static_cast<char>(character);
    } else if (const auto found = high.constFind(character); found != high.constEnd()) {
        bytes += *found;
    } else {
        bytes += "&#" + QByteArray::number(static_cast<uint>(character)) + ';';
    }
}

// Covers each branch of appendByteOrReference: ASCII, the upper Latin range, characters from the
// table and others that need a reference, one of them beyond 16 bits.
const char* const Pieces[] = {
    "plain words ", "<B>bold</B> ", "\r\n",         " & ",
    "\"",           "caf\u00e9 ",   "5\u20ac",      "\u201cquoted\u201d",
    "\u0178",       "\u0081",       "\u4f60\u597d", "\U0001F600",
    "\u0080",       "\u00ff",
};

const std::string_view Keywords[] = {
    FlagOn,
    FlagOff,
    BlockAlignments[1],
    BlockAlignments[2],
    BlockAlignments[0],
    HeadingSizes.front(),
    HeadingSizes.back(),
    "FF0000",
    "3",
    "12",
    "0",
    "-2",
};

// Qt's reading of UTF-8, a byte-order mark at the start kept as the character it is.
QString textOf(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end come out as a replacement character at once,
    // instead of being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// The one character bytes are the UTF-8 of, as Qt reads and writes it back; nullopt for anything
// else.
std::optional<char32_t> characterOf(const QByteArray& bytes) {
    const QString text = textOf(bytes);
    const QList<uint> characters = text.toUcs4();
    // Writing the text back exposes malformed input: it was read as U+FFFD, whose own UTF-8
    // differs from the bytes given. A genuine U+FFFD passes.
    if (characters.size() != 1 || text.toUtf8() != bytes) {
        return std::nullopt;
    }
    return characters.front();
}

// Whether some character's UTF-8 begins with bytes. Only the byte after the first is narrowed
// to a part of the continuation bytes, a part that holds the lowest or the highest of them, so
// completing with either is enough.
bool beginsCharacter(const QByteArray& bytes) {
    // Tries the bytes as they are and then filled up to at most four. For E0, the filling E0 80 80
    // is not valid but E0 BF BF is, so E0 does begin a character.
    for (qsizetype length = bytes.size(); length <= 4; ++length) {
        for (const char continuation : {'\x80', '\xbf'}) {
            if (characterOf(bytes + QByteArray(length - bytes.size(), continuation))) {
                return true;
            }
        }
    }
    return false;
}

// The characters of any bytes: a malformed sequence counts as one U+FFFD for its longest
// beginning that a character's UTF-8 begins with, or for its first byte when there is none.
QList<uint> charactersOf(const std::string& utf8) {
    const QByteArray bytes = QByteArray::fromStdString(utf8);
    // Well-formed text survives the round trip and needs no search; only malformed text goes
    // through the slow loop below.
    if (const QString text = textOf(bytes); text.toUtf8() == bytes) {
        return text.toUcs4();
    }
    QList<uint> characters;
    for (qsizetype position = 0; position < bytes.size();) {
        if (static_cast<unsigned char>(bytes[position]) < 0x80) {
            characters.append(static_cast<unsigned char>(bytes[position++]));
            continue;
        }
        qsizetype length = 0;
        // For E4 BD 41 the length grows to 2, as E4 BD begins a character and E4 BD 41 does not.
        // The two bytes give one U+FFFD and the 41 is then read as "A".
        while (position + length < bytes.size() && length < 4 &&
               beginsCharacter(bytes.mid(position, length + 1))) {
            ++length;
        }
        characters.append(characterOf(bytes.mid(position, length)).value_or(0xFFFD));
        // A byte that begins nothing, such as FF, leaves the length at 0. It still has to be
        // stepped over, or the loop would never end.
        position += std::max<qsizetype>(length, 1);
    }
    return characters;
}

} // namespace

QByteArray referenceHtmlBytes(const std::string& utf8) {
    QByteArray bytes;
    // A first guess only: a reference such as "&#20320;" is longer than the three bytes it
    // replaces.
    bytes.reserve(static_cast<qsizetype>(utf8.size()));
    for (const char32_t character : charactersOf(utf8)) {
        appendByteOrReference(character, bytes);
    }
    return bytes;
}

DocumentSettings Page::settings() const {
    DocumentSettings settings;
    ApplyDocumentSettings(settings, texts, colors);
    return settings;
}

QByteArray Page::json() const {
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    QJsonArray list;
    for (int position = 1; position <= elements.Count; ++position) {
        const ElementRecord& record = elements.Items[static_cast<std::size_t>(position)];
        QJsonObject element{{"Kind", static_cast<int>(record.Kind)}};
        // Each slot's member is named after its place: "Value1" ...
        for (std::size_t slot = 0; slot < ValueSlots.size(); ++slot) {
            element.insert(QStringLiteral("Value%1").arg(slot + 1), text(record.*ValueSlots[slot]));
        }
        list.append(element);
    }
    const QJsonObject settings{{"Title", text(texts.Title)},
                               {"MetaName", text(texts.MetaName)},
                               {"MetaContent", text(texts.MetaContent)},
                               {"MetaUrl", text(texts.MetaUrl)},
                               {"MetaHttpEquiv", text(texts.MetaHttpEquiv)},
                               {"BackgroundColor", colors.Background},
                               {"TextColor", colors.Text},
                               {"UnvisitedLinkColor", colors.UnvisitedLink},
                               {"VisitedLinkColor", colors.VisitedLink},
                               {"ClickedLinkColor", colors.ClickedLink}};
    return QJsonDocument(QJsonObject{{"settings", settings}, {"elements", list}})
        .toJson(QJsonDocument::Compact);
}

std::string RandomPages::text() {
    std::string text;
    // The upper bound is exclusive, so a text has 0 to 39 pieces and may be empty.
    const int pieces = m_random.bounded(40);
    for (int piece = 0; piece < pieces; ++piece) {
        text += Pieces[m_random.bounded(static_cast<int>(std::size(Pieces)))];
    }
    // About one text in fifty gets a run of up to 599,999 letters.
    if (m_random.bounded(50) == 0) {
        text.append(static_cast<std::size_t>(m_random.bounded(600'000)), 'a');
    }
    return text;
}

std::string RandomPages::slot() {
    switch (m_random.bounded(3)) {
    case 0:
        return {};
    case 1:
        return std::string(Keywords[m_random.bounded(static_cast<int>(std::size(Keywords)))]);
    default:
        return text();
    }
}

ElementRecord RandomPages::element() {
    ElementRecord record;
    // Now and then the kind just past the page's, which writes nothing.
    record.Kind = static_cast<ElementKind>(m_random.bounded(ElementKindCount + 1));
    for (const Slot value : ValueSlots) {
        record.*value = slot();
    }
    if (record.Kind == ElementKind::Table) {
        record.*kind::Table::Rows = std::to_string(m_random.bounded(40));
        record.*kind::Table::Columns = std::to_string(m_random.bounded(15));
    }
    return record;
}

Page RandomPages::next() {
    Page page;
    // The added 1 makes the largest allowed page possible; an empty page is possible too.
    const int count = m_random.bounded(ElementList::MaxElements + 1);
    for (int position = 1; position <= count; ++position) {
        // The heading only makes room at the end of the list. The next line replaces the whole
        // record, its kind included.
        page.elements.InsertElementAfter(page.elements.Count, ElementKind::Heading);
        page.elements.Items[static_cast<std::size_t>(position)] = element();
    }
    // The values in a braced list are evaluated from left to right, which keeps the order of the
    // draws, and so the page for a seed, the same with any compiler.
    page.texts = {text(), slot(), slot(), slot(), slot()};
    // Two colours are drawn from the 24-bit range, 0 to 16777215; the other three are the same on
    // each page.
    page.colors = {static_cast<ColorValue>(m_random.bounded(1 << 24)),
                   static_cast<ColorValue>(m_random.bounded(1 << 24)), 0, 255, 65535};
    return page;
}

} // namespace pagesmith::test
