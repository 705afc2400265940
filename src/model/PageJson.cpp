/*
 * Turns a saved page into JSON text and back. Reading parses the text while DocumentCheck follows
 * the parser's events, then looks at the version before the member names, so that a newer format
 * is reported as newer and not as an unknown member. The readers move values into the model and
 * throw PageError on a bad one, which ReadPageJson turns into a failure message. Writing walks a
 * view of pointers and sends the text through a buffered writer to a sink. The tables of settings
 * and element members serve both directions.
 */
#include "model/PageJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pagesmith {

namespace {

using nlohmann::json;

// At most this much of a name from the text is quoted in a message...
constexpr std::size_t QuotedBytes = 40;
// ... and a whole message keeps its start and its end within this length.
constexpr std::size_t MessageBytes = 240;
constexpr std::size_t MessageEndBytes = 80;

// Text that is not a page.
class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Printable ASCII stays; every other byte, NUL and line ends included, is written as \xNN.
std::string printable(std::string_view text) {
    std::string printable;
    for (const char character : text) {
        // Where char is signed, a byte such as 0xE9 would be negative without this cast and would
        // print as FFFFFFE9.
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F) {
            printable += character;
        } else {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            printable += escaped.data();
        }
    }
    return printable;
}

// One line of text; a long one (the parser quotes what it read last) keeps its start and end.
std::string bounded(std::string_view message) {
    std::string line = printable(message);
    // Measured after escaping, since one byte may have become four characters.
    if (line.size() > MessageBytes) {
        line = line.substr(0, MessageBytes - MessageEndBytes) + " ... " +
               line.substr(line.size() - MessageEndBytes);
    }
    return line;
}

json& objectAt(json& value, const std::string& where) {
    // On a value that is no object, find() just returns end(), so without this check an empty
    // array would read as a page with all members missing.
    if (!value.is_object()) {
        throw PageError(where + " must be an object");
    }
    return value;
}

// Refuses members the page format does not know, so that a misspelt name is not silently lost.
void checkMembers(const json& object, const std::vector<std::string_view>& known,
                  const std::string& where) {
    for (const auto& [name, value] : object.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            throw PageError("unknown member " + QuotedForMessage(name) + " in " + where);
        }
    }
}

// A member of the page format and the field it fills.
template <typename Owner, typename Field> struct Member {
    // Points to static text, a literal or an entry of SlotNames, so the views that namesOf makes
    // of it stay valid.
    const char* name;
    Field Owner::*field;
};

constexpr std::array<Member<DocumentTexts, std::string>, 5> SettingsTexts{{
    {"Title", &DocumentTexts::Title},
    {"MetaName", &DocumentTexts::MetaName},
    {"MetaContent", &DocumentTexts::MetaContent},
    {"MetaUrl", &DocumentTexts::MetaUrl},
    {"MetaHttpEquiv", &DocumentTexts::MetaHttpEquiv},
}};

// Just the numbers are stored in the text; ApplyDocumentSettings works the hex texts out again on
// reading.
constexpr std::array<Member<PageColors, ColorValue>, 5> SettingsColors{{
    {"BackgroundColor", &PageColors::Background},
    {"TextColor", &PageColors::Text},
    {"UnvisitedLinkColor", &PageColors::UnvisitedLink},
    {"VisitedLinkColor", &PageColors::VisitedLink},
    {"ClickedLinkColor", &PageColors::ClickedLink},
}};

// A table of one, so that the kind goes through the same name check and reading as the slots.
constexpr std::array<Member<ElementRecord, ElementKind>, 1> ElementKindMember{{
    {"Kind", &ElementRecord::Kind},
}};

// "Value1".."Value7": each slot's member is named after its place in the model's slots.
constexpr auto SlotNames = [] {
    std::array<std::array<char, 7>, ValueSlots.size()> names{};
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        // Slot 0 gives "Value1". The seventh char is not listed and is therefore zero, which ends
        // the name as a C string. One digit is enough for up to nine slots.
        names[slot] = {'V', 'a', 'l', 'u', 'e', static_cast<char>('1' + slot)};
    }
    return names;
}();

// The names stay in SlotNames because a constexpr table may point only to static storage, not to
// an array local to this lambda.
constexpr auto ElementSlots = [] {
    std::array<Member<ElementRecord, std::string>, ValueSlots.size()> slots{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot] = {SlotNames[slot].data(), ValueSlots[slot]};
    }
    return slots;
}();

// A top-level member must be listed here as well as read, or checkMembers refuses the page.
// "version" is listed too although it is read earlier, because the check covers the whole page.
constexpr std::array<std::string_view, 7> PageMembers{
    "version", "settings", "elements", "current", "record0", "pagePath", "previewPath"};

// The names of the members in the tables, in order.
template <typename... Tables> std::vector<std::string_view> namesOf(const Tables&... tables) {
    std::vector<std::string_view> names;
    const auto add = [&names](const auto& table) {
        for (const auto& member : table) {
            names.emplace_back(member.name);
        }
    };
    (add(tables), ...);
    return names;
}

// ---- Reading ----

// The text is moved out of the parsed page, so that the page's texts are held only once.
void takeValue(json& value, const std::string& what, std::string& text) {
    if (!value.is_string()) {
        throw PageError(what + " must be a string");
    }
    // The parsed value is left with an unspecified text, so each member can be taken only once.
    text = std::move(value.get_ref<std::string&>());
}

// The takeValue overloads must stand above readMember: a call in a template finds later ones only
// through the namespaces of its arguments, and those of int and std::string are not this one.
template <std::integral Integer>
void takeValue(json& value, const std::string& what, Integer& number) {
    // Each number is compared in the form the parser stored it. Read as int64_t,
    // 18446744073709551615 would become -1 and pass for a signed field. is_number_integer() is
    // true for unsigned numbers too, so the second half excludes them. A fraction, and even 3.0,
    // fails both halves. For a 16-bit field 40000 is refused, being above 32767.
    const bool fits = (value.is_number_unsigned() &&
                       value.get<std::uint64_t>() <=
                           static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) ||
                      (value.is_number_integer() && !value.is_number_unsigned() &&
                       value.get<std::int64_t>() >= std::numeric_limits<Integer>::min() &&
                       value.get<std::int64_t>() <= std::numeric_limits<Integer>::max());
    if (!fits) {
        throw PageError(what + " must be an integer in " +
                        std::to_string(std::numeric_limits<Integer>::min()) + ".." +
                        std::to_string(std::numeric_limits<Integer>::max()));
    }
    number = static_cast<Integer>(value.get<std::int64_t>());
}

// Any 16-bit number is taken as a kind; one outside the five renders nothing.
void takeValue(json& value, const std::string& what, ElementKind& kind) {
    // An enum is not an integral type, so it is read through its 16-bit number and gets that range
    // check. A kind of 9 is kept and is written back as 9.
    auto number = static_cast<std::int16_t>(kind);
    takeValue(value, what, number);
    kind = static_cast<ElementKind>(number);
}

// A member that is missing leaves the field as it is.
template <typename Field>
void readMember(json& object, const char* name, Field& field, const std::string& where) {
    const auto member = object.find(name);
    if (member != object.end()) {
        // The place in the message is "settings.Title" inside an object, but plain "pagePath" at
        // the top level.
        takeValue(*member, where.empty() ? std::string(name) : where + "." + name, field);
    }
}

template <typename Owner, typename Field, std::size_t Count>
void readMembers(json& object, const std::array<Member<Owner, Field>, Count>& members, Owner& owner,
                 const std::string& where) {
    for (const Member<Owner, Field>& member : members) {
        // The field's type picks the takeValue overload, so a table's field type decides which
        // values its members accept.
        readMember(object, member.name, owner.*member.field, where);
    }
}

int readVersion(json& page) {
    // A page that names no version is read as the current format.
    int version = PageJsonVersion;
    readMember(page, "version", version, "");
    if (version < 1) {
        throw PageError("version must be 1 or more, not " + std::to_string(version));
    }
    return version;
}

DocumentSettings readSettings(json& page) {
    // Both start from their defaults, so a missing member, or missing settings as a whole, gives
    // empty texts and the default colours.
    DocumentTexts texts;
    PageColors colors;
    const auto member = page.find("settings");
    if (member != page.end()) {
        const std::string where = "settings";
        json& settings = objectAt(*member, where);
        checkMembers(settings, namesOf(SettingsTexts, SettingsColors), where);
        readMembers(settings, SettingsTexts, texts, where);
        readMembers(settings, SettingsColors, colors, where);
    }
    DocumentSettings result;
    ApplyDocumentSettings(result, std::move(texts), colors);
    return result;
}

ElementRecord readElement(json& element, const std::string& where) {
    objectAt(element, where);
    checkMembers(element, namesOf(ElementKindMember, ElementSlots), where);
    // Missing slots stay empty and a missing Kind means Heading.
    ElementRecord record;
    readMembers(element, ElementKindMember, record, where);
    readMembers(element, ElementSlots, record, where);
    return record;
}

void readElements(json& page, ElementList& list) {
    const auto member = page.find("elements");
    if (member == page.end()) {
        return;
    }
    if (!member->is_array()) {
        throw PageError("elements must be an array");
    }
    // Checked before anything is inserted, so InsertElementAfter has no reason to refuse below and
    // its result can be ignored.
    if (member->size() > static_cast<std::size_t>(ElementList::MaxElements)) {
        throw PageError("a page holds at most 100 elements, not " + std::to_string(member->size()));
    }
    for (json& element : *member) {
        // Count has not yet grown, so it is the index in the JSON array: the third element is
        // "elements[2]", though it goes into slot 3.
        const std::string where = "elements[" + std::to_string(list.Count) + "]";
        ElementRecord record = readElement(element, where);
        // Inserting after Count appends and raises Count, so the next line fills the new last
        // slot.
        list.InsertElementAfter(list.Count, record.Kind);
        list.Items[static_cast<std::size_t>(list.Count)] = std::move(record);
    }
}

// The element whose panel was shown; 0 when none, as on an empty page.
std::int16_t readCurrent(json& page, std::int16_t count) {
    std::int16_t current = 0;
    readMember(page, "current", current, "");
    if (current < 0 || current > count) {
        throw PageError("current must be in 0.." + std::to_string(count) + ", not " +
                        std::to_string(current));
    }
    return current;
}

SavedPage readPage(json& page) {
    checkMembers(page, {PageMembers.begin(), PageMembers.end()}, "the page");
    SavedPage saved;
    saved.Settings = readSettings(page);
    readElements(page, saved.Elements);
    // Has to come after readElements: the upper bound is the final Count, and each insertion has
    // changed Current.
    saved.Elements.Current = readCurrent(page, saved.Elements.Count);
    // Slot 0 lies outside the run of elements and is not counted, so it is read on its own; when
    // missing it stays a default record.
    if (const auto record0 = page.find("record0"); record0 != page.end()) {
        saved.Elements.Items[0] = readElement(*record0, "record0");
    }
    readMember(page, "pagePath", saved.PagePath, "");
    readMember(page, "previewPath", saved.PreviewPath, "");
    return saved;
}

// Follows the parser through the document: refuses a member named twice in one object, where
// the parser would silently keep the last, and nesting past the bound before it is built.
class DocumentCheck {
public:
    // Returning true tells the parser to keep the value. Refusal works by throwing PageError,
    // which ends the parse at once.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            open(event == json::parse_event_t::array_start);
            break;
        case json::parse_event_t::key:
            takeKey(parsed.get<std::string>());
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            // The innermost container is the one that ends. It is removed first, so that
            // valueEnded counts it as a value of its parent.
            m_open.pop_back();
            valueEnded();
            break;
        case json::parse_event_t::value:
            valueEnded();
            break;
        }
        return true;
    }

private:
    // An object or array the parser has not closed yet. Arrays use index; objects use key for the
    // latest name and keys for all names so far.
    struct Container {
        std::string place;
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    void open(bool isArray) {
        // The open containers are counted before the new one is added, so a page may reach exactly
        // PageJsonMaxDepth levels.
        if (m_open.size() >= static_cast<std::size_t>(PageJsonMaxDepth)) {
            throw PageError("nesting deeper than " + std::to_string(PageJsonMaxDepth) +
                            " levels at " + placeOfNextValue());
        }
        Container container;
        // Worked out before the push, while the back of m_open is still the parent.
        container.place = placeOfNextValue();
        container.isArray = isArray;
        m_open.push_back(std::move(container));
    }

    std::string placeOfNextValue() const {
        if (m_open.empty()) {
            return "the page";
        }
        const Container& parent = m_open.back();
        if (parent.isArray) {
            return parent.place + "[" + std::to_string(parent.index) + "]";
        }
        // A member of the page is named alone, as "elements"; a deeper one follows its parent, as
        // "elements[2].Value1". These are the same forms the readers use.
        return m_open.size() == 1 ? parent.key : parent.place + "." + parent.key;
    }

    void takeKey(const std::string& key) {
        Container& object = m_open.back();
        if (!object.keys.insert(key).second) {
            throw PageError("repeated member " + QuotedForMessage(key) + " in " + object.place);
        }
        object.key = key;
    }

    void valueEnded() {
        // An object needs no step here, as its next key replaces the old one. Nothing is open once
        // the whole document has ended.
        if (!m_open.empty() && m_open.back().isArray) {
            ++m_open.back().index;
        }
    }

    std::vector<Container> m_open;
};

// JSON text holds no NUL byte; the parser would take one after the document as its end.
json parseDocument(std::string& text) {
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        throw PageError("a NUL byte at byte " + std::to_string(nul) +
                        "; nothing may follow the document");
    }
    // The parsed value owns its strings, so the text can go. Swapping with a fresh string gives up
    // the buffer, which clear() may keep.
    json parsed = json::parse(text, DocumentCheck());
    // The text is gone once it is parsed, before the page is taken out of it.
    std::string().swap(text);
    return parsed;
}

// ---- Writing ----

bool needsEscape(char character) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, count as
    // below 0x20 and get a backslash.
    return character == '"' || character == '\\' || static_cast<unsigned char>(character) < 0x20;
}

// Writes the JSON text into a sink through a buffer of its own, a few KiB at a time, so that a
// large page needs no second copy of itself in memory.
class JsonWriter {
public:
    // Between calls the buffer holds less than FlushBytes, and putPlain adds less than that again,
    // so twice the size avoids regrowth. The sink must outlive the writer.
    explicit JsonWriter(ByteSink& sink) : m_sink(sink) { m_buffer.reserve(2 * FlushBytes); }

    // Has to be the last call: no destructor flushes, so text still in the buffer would be lost.
    bool finish() {
        flush();
        return m_ok;
    }

    void put(std::string_view text) {
        m_buffer.append(text);
        if (m_buffer.size() >= FlushBytes) {
            flush();
        }
    }

    // Runs that need no escape, most of a text, go in whole; a long one straight to the sink.
    void putString(std::string_view text) {
        put("\"");
        while (!text.empty()) {
            // Each turn writes one plain run and one escaped character, then drops both. The text
            // a"b goes out as a, then \", then b.
            const auto special = std::find_if(text.begin(), text.end(), needsEscape);
            const auto plain = static_cast<std::size_t>(special - text.begin());
            putPlain(text.substr(0, plain));
            if (special == text.end()) {
                break;
            }
            putEscaped(*special);
            text.remove_prefix(plain + 1);
        }
        put("\"");
    }

    void putName(std::string_view name) {
        putString(name);
        put(": ");
    }

private:
    static constexpr std::size_t FlushBytes = std::size_t{64} << 10;

    void putPlain(std::string_view text) {
        if (text.size() < FlushBytes) {
            put(text);
            return;
        }
        // Flushed first, or the long run would reach the sink ahead of text that is still waiting
        // in the buffer.
        flush();
        m_ok = m_ok && m_sink.take(text);
    }

    void putEscaped(char character) {
        static constexpr std::string_view Hex = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\r') {
            put("\\r");
        } else if (character == '\n') {
            put("\\n");
        } else if (byte < 0x20) {
            const std::array<char, 6> escaped{'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 0xF]};
            put({escaped.data(), escaped.size()});
        } else {
            // Only the quote and the backslash get here, and a backslash in front is all they
            // need.
            const std::array<char, 2> escaped{'\\', character};
            put({escaped.data(), escaped.size()});
        }
    }

    void flush() {
        m_ok = m_ok && m_sink.take(m_buffer);
        // Emptied even after a failure, so the buffer does not grow while the rest of the page is
        // put.
        m_buffer.clear();
    }

    ByteSink& m_sink;
    std::string m_buffer;
    // Turns false at the first take that returns false and stays so; the && in front of each take
    // keeps the sink from being called again.
    bool m_ok = true;
};

void putRecord(JsonWriter& out, const ElementRecord& record) {
    out.put("{\"Kind\": ");
    out.put(std::to_string(static_cast<int>(record.Kind)));
    for (const auto& slot : ElementSlots) {
        // Kind has been written already, so each slot can begin with a comma.
        out.put(", ");
        out.putName(slot.name);
        out.putString(record.*slot.field);
    }
    out.put("}");
}

// Written through the same tables it is read with, so that each name is stated once.
void putSettings(JsonWriter& out, const DocumentSettings& settings) {
    // Both structs are filled by position, so the order must follow their declarations.
    // Neighbouring fields share a type, so the compiler would accept two that are swapped.
    const DocumentTexts texts{settings.Title, settings.MetaName, settings.MetaContent,
                              settings.MetaUrl, settings.MetaHttpEquiv};
    const PageColors colors{settings.BackgroundColor, settings.TextColor,
                            settings.UnvisitedLinkColor, settings.VisitedLinkColor,
                            settings.ClickedLinkColor};
    out.put("{");
    const char* separator = "";
    for (const auto& text : SettingsTexts) {
        // Yields the empty text the first time and a comma from then on. The colours follow at
        // least one text and need no such step.
        out.put(std::exchange(separator, ", "));
        out.putName(text.name);
        out.putString(texts.*text.field);
    }
    for (const auto& color : SettingsColors) {
        out.put(", ");
        out.putName(color.name);
        out.put(std::to_string(colors.*color.field));
    }
    out.put("}");
}

} // namespace

std::string QuotedForMessage(std::string_view text) {
    std::string escaped;
    // The limit counts bytes before escaping, so the quoted form can be longer. A cut inside a
    // UTF-8 character does no harm, since its bytes are shown as \xNN.
    for (const char character : text.substr(0, QuotedBytes)) {
        if (character == '"' || character == '\\') {
            escaped += '\\';
        }
        escaped += character;
    }
    return '"' + printable(escaped) + '"' + (text.size() > QuotedBytes ? "..." : "");
}

PageView ViewOf(const SavedPage& page) {
    PageView view{{}, page.Elements.Current, &page.Settings, page.PagePath, page.PreviewPath};
    // Starts at slot 0 and includes Count, so even an empty page gives one record. The view points
    // into the page, which must outlive it and keep its records in place.
    for (std::int16_t index = 0; index <= page.Elements.Count; ++index) {
        view.Records.push_back(&page.Elements.Items[static_cast<std::size_t>(index)]);
    }
    return view;
}

bool WritePageJson(const PageView& page, ByteSink& sink) {
    JsonWriter out(sink);
    out.put("{\"version\": " + std::to_string(PageJsonVersion) + ",\n \"settings\": ");
    putSettings(out, *page.Settings);
    out.put(",\n \"elements\": [");
    // Records must hold at least slot 0, which is skipped here and written as record0 below. With
    // no elements the array comes out as [].
    for (std::size_t position = 1; position < page.Records.size(); ++position) {
        out.put(position == 1 ? "\n  " : ",\n  ");
        putRecord(out, *page.Records[position]);
    }
    out.put("],\n \"current\": " + std::to_string(page.Current) + ",\n \"record0\": ");
    putRecord(out, *page.Records.front());
    out.put(",\n ");
    out.putName("pagePath");
    out.putString(page.PagePath);
    out.put(",\n ");
    out.putName("previewPath");
    out.putString(page.PreviewPath);
    out.put("}\n");
    return out.finish();
}

std::string WritePageJson(const SavedPage& page) {
    std::string text;
    StringSink sink(text);
    WritePageJson(ViewOf(page), sink);
    return text;
}

// Taken by value so that a caller can move the text in and parseDocument can free it early. A page
// is set only when all checks pass. Exceptions of other kinds, such as std::bad_alloc, reach the
// caller.
PageJsonRead ReadPageJson(std::string text) {
    PageJsonRead read;
    try {
        json page = parseDocument(text);
        const int version = readVersion(objectAt(page, "the page"));
        // Returns before readPage, whose member check could refuse names that a newer format has
        // added.
        if (version > PageJsonVersion) {
            read.newerVersion = true;
            read.failure = "written by a later version of the program (page format " +
                           std::to_string(version) + ")";
            return read;
        }
        read.page = readPage(page);
    } catch (const json::exception& error) {
        read.failure = bounded(std::string("malformed JSON: ") + error.what());
    } catch (const PageError& error) {
        read.failure = bounded(error.what());
    }
    return read;
}

} // namespace pagesmith
