// pagesmith-render: reads a page as JSON on standard input and writes the bytes that
// "Generate HTML Document" would write (or, with --preview, those of the preview file).
//
//   {"settings": {"Title": "...", "BackgroundColor": 12632256, ...},
//    "elements": [{"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Hi", ...}, ...]}
//
// Missing members take their defaults. Bad input (repeated members, anything after the document,
// nesting deeper than 64 levels and input over 2 GiB included) ends with status 2, a failed read
// or write with status 1, each with one short line on stderr and nothing left on stdout where it
// can be taken back (a file; a pipe keeps what it was given before a failed write).

#include "html/Document.h"
#include "model/DocumentSettings.h"
#include "model/ElementList.h"
#include "platform/CodePage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using nlohmann::json;
using namespace pagesmith;

constexpr int BadInput = 2;
constexpr int InputOutputFailed = 1;

// A page nests three levels deep; the check of repeated members keeps a place per level.
constexpr int MostNestingLevels = 64;
// Above the JSON of the largest pages the program makes (100 paragraphs of 16 MiB, under 1.8 GB),
// so that memory stays bounded (about four times the input).
constexpr std::size_t MostInputBytes = std::size_t(2) << 30;

// At most this much of a name from the input is quoted in a message...
constexpr std::size_t QuotedBytes = 40;
// ... and a whole message keeps its start and its end within this length.
constexpr std::size_t MessageBytes = 240;
constexpr std::size_t MessageEndBytes = 80;

// Input that is not a page.
class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Printable ASCII stays; every other byte, NUL and line ends included, is written as \xNN.
std::string printable(std::string_view text) {
    std::string printable;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F) {
            printable += character;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            printable += escaped;
        }
    }
    return printable;
}

// A name or value from the input, in quotes, escaped, and cut (marked by "...") when long.
std::string inQuotes(std::string_view text) {
    std::string escaped;
    for (const char character : text.substr(0, QuotedBytes)) {
        if (character == '"' || character == '\\') {
            escaped += '\\';
        }
        escaped += character;
    }
    return '"' + printable(escaped) + '"' + (text.size() > QuotedBytes ? "..." : "");
}

// One line of text; a long one (the parser quotes what it read last) keeps its start and end.
std::string bounded(std::string_view message) {
    std::string line = printable(message);
    if (line.size() > MessageBytes) {
        line = line.substr(0, MessageBytes - MessageEndBytes) + " ... " +
               line.substr(line.size() - MessageEndBytes);
    }
    return line;
}

struct Options {
    bool preview = false;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--preview") {
            throw PageError("unknown option " + inQuotes(argument) +
                            " (usage: pagesmith-render [--preview] < page.json)");
        }
        options.preview = true;
    }
    return options;
}

json& objectAt(json& value, const std::string& where) {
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
            throw PageError("unknown member " + inQuotes(name) + " in " + where);
        }
    }
}

// A member of the page format and the field it fills.
template <typename Owner, typename Field> struct Member {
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

constexpr std::array<Member<PageColors, ColorValue>, 5> SettingsColors{{
    {"BackgroundColor", &PageColors::Background},
    {"TextColor", &PageColors::Text},
    {"UnvisitedLinkColor", &PageColors::UnvisitedLink},
    {"VisitedLinkColor", &PageColors::VisitedLink},
    {"ClickedLinkColor", &PageColors::ClickedLink},
}};

constexpr std::array<Member<ElementRecord, ElementKind>, 1> ElementKindMember{{
    {"Kind", &ElementRecord::Kind},
}};

// "Value1".."Value7": each slot's member is named after its place in the model's slots.
constexpr auto SlotNames = [] {
    std::array<std::array<char, 7>, ValueSlots.size()> names{};
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        names[slot] = {'V', 'a', 'l', 'u', 'e', static_cast<char>('1' + slot)};
    }
    return names;
}();

constexpr auto ElementSlots = [] {
    std::array<Member<ElementRecord, std::string>, ValueSlots.size()> slots{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot] = {SlotNames[slot].data(), ValueSlots[slot]};
    }
    return slots;
}();

// The names of the members in the tables, in order.
template <typename... Tables> std::vector<std::string_view> namesOf(const Tables&... tables) {
    std::vector<std::string_view> names;
    const auto add = [&names](const auto& table) {
        for (const auto& member : table) {
            names.push_back(member.name);
        }
    };
    (add(tables), ...);
    return names;
}

// The text is moved out of the parsed page, so that the page's texts are held only once.
void takeValue(json& value, const std::string& what, std::string& text) {
    if (!value.is_string()) {
        throw PageError(what + " must be a string");
    }
    text = std::move(value.get_ref<std::string&>());
}

template <std::integral Integer>
void takeValue(json& value, const std::string& what, Integer& number) {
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
    auto number = static_cast<std::int16_t>(kind);
    takeValue(value, what, number);
    kind = static_cast<ElementKind>(number);
}

// A member that is missing leaves the field as it is.
template <typename Field>
void readMember(json& object, const char* name, Field& field, const std::string& where) {
    const auto member = object.find(name);
    if (member != object.end()) {
        takeValue(*member, where + "." + name, field);
    }
}

template <typename Owner, typename Field, std::size_t Count>
void readMembers(json& object, const std::array<Member<Owner, Field>, Count>& members, Owner& owner,
                 const std::string& where) {
    for (const Member<Owner, Field>& member : members) {
        readMember(object, member.name, owner.*member.field, where);
    }
}

DocumentSettings readSettings(json& page) {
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
    ApplyDocumentSettings(result, texts, colors);
    return result;
}

ElementRecord readElement(json& element, const std::string& where) {
    objectAt(element, where);
    checkMembers(element, namesOf(ElementKindMember, ElementSlots), where);
    ElementRecord record;
    readMembers(element, ElementKindMember, record, where);
    readMembers(element, ElementSlots, record, where);
    return record;
}

ElementList readElements(json& page) {
    ElementList list;
    const auto member = page.find("elements");
    if (member == page.end()) {
        return list;
    }
    if (!member->is_array()) {
        throw PageError("elements must be an array");
    }
    if (member->size() > static_cast<std::size_t>(ElementList::MaxElements)) {
        throw PageError("a page holds at most 100 elements, not " + std::to_string(member->size()));
    }
    for (json& element : *member) {
        const std::string where = "elements[" + std::to_string(list.Count) + "]";
        ElementRecord record = readElement(element, where);
        list.InsertElementAfter(list.Count, record.Kind);
        list.Items[static_cast<std::size_t>(list.Count)] = std::move(record);
    }
    return list;
}

// The text the program holds in PageText: the whole document, or the fragments alone.
std::string renderPage(json& page, const Options& options) {
    objectAt(page, "the page");
    checkMembers(page, {"settings", "elements"}, "the page");
    const DocumentSettings settings = readSettings(page);
    const ElementList list = readElements(page);
    std::string pageText;
    if (options.preview) {
        RenderFragments(list, pageText);
    } else {
        AssembleDocument(list, settings, pageText);
    }
    return pageText;
}

// Standard output written straight, with no buffer that could still be written after a failure.
// Where it is a file, a failed write takes back what was written, as far as the system lets it.
class StandardOutput final : public ByteSink {
public:
    StandardOutput() {
        struct stat info {};
        if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode))
            m_start = ::lseek(STDOUT_FILENO, 0, SEEK_END);
    }
    bool take(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written == 0)
                errno = ENOSPC;
            if (written <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    void takeBack() const {
        if (m_start >= 0)
            static_cast<void>(::ftruncate(STDOUT_FILENO, m_start));
    }

private:
    off_t m_start = -1; // where the document starts in a file; -1 elsewhere
};

std::string tooLarge() {
    return "input larger than " + std::to_string(MostInputBytes >> 30) + " GiB";
}

// A file as input is measured before it is read.
void refuseLargeInputFile() {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > MostInputBytes)
        throw PageError(tooLarge());
}

std::string readStandardInput() {
    refuseLargeInputFile();
    std::string input;
    std::array<char, 65536> buffer;
    for (;;) {
        errno = 0;
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), stdin);
        input.append(buffer.data(), read);
        if (input.size() > MostInputBytes)
            throw PageError(tooLarge());
        if (read < buffer.size()) {
            break;
        }
    }
    if (std::ferror(stdin)) {
        throw ReadError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    return input;
}

// Follows the parser through the document and refuses a member named twice in one object,
// where the parser would silently keep the last.
class RepeatedMemberCheck {
public:
    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            // depth counts the levels around the one that starts here.
            if (depth >= MostNestingLevels) {
                throw PageError("nesting deeper than " + std::to_string(MostNestingLevels) +
                                " levels");
            }
            open(event == json::parse_event_t::array_start);
            break;
        case json::parse_event_t::key:
            takeKey(parsed.get<std::string>());
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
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
    struct Container {
        std::string place;
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    void open(bool isArray) {
        Container container;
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
        return m_open.size() == 1 ? parent.key : parent.place + "." + parent.key;
    }

    void takeKey(const std::string& key) {
        Container& object = m_open.back();
        if (!object.keys.insert(key).second) {
            throw PageError("repeated member " + inQuotes(key) + " in " + object.place);
        }
        object.key = key;
    }

    void valueEnded() {
        if (!m_open.empty() && m_open.back().isArray) {
            ++m_open.back().index;
        }
    }

    std::vector<Container> m_open;
};

// JSON text holds no NUL byte; the parser would take one after the document as its end.
json parseDocument(const std::string& input) {
    if (const std::size_t nul = input.find('\0'); nul != std::string::npos) {
        throw PageError("a NUL byte at byte " + std::to_string(nul) +
                        "; nothing may follow the document");
    }
    return json::parse(input, RepeatedMemberCheck());
}

int fail(int status, std::string_view message) {
    std::cerr << "pagesmith-render: " << bounded(message) << '\n';
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::string pageText;
    try {
        const Options options = parseOptions(argc, argv);
        // The input is gone once it is parsed, before the page is assembled.
        json page = parseDocument(readStandardInput());
        pageText = renderPage(page, options);
    } catch (const ReadError& error) {
        return fail(InputOutputFailed, error.what());
    } catch (const json::exception& error) {
        return fail(BadInput, std::string("malformed JSON: ") + error.what());
    } catch (const PageError& error) {
        return fail(BadInput, error.what());
    }
    // Encoded on the way out, as the program writes its files.
    StandardOutput output;
    if (!EncodeWindows1252Html(pageText, output)) {
        const int reason = errno;
        output.takeBack();
        return fail(InputOutputFailed,
                    std::string("cannot write standard output: ") + std::strerror(reason));
    }
    return 0;
}
