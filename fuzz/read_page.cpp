// Reading a page back. The first byte chooses what the rest is:
//   0: a file as it is;
//   1: the elements of a page, put between the framework of a default page;
//   2: a page made from the input (settings texts, five colours from the end, up to 100
//      elements with their slots), written as "Generate HTML Document" writes it.
// Whatever is read must write the same bytes again; a page the program wrote is always read.

#include "FuzzSupport.h"
#include "html/Document.h"
#include "html/ReadPage.h"
#include "html/Table.h"
#include "model/ElementKinds.h"
#include "platform/ByteSink.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace pagesmith;
using fuzz::Require;

// The file Generate writes for the page, into file. The texts are kept from one input to the
// next by the callers: taking their memory anew for every input was a good part of the time.
void WriteFile(const ElementList& list, const DocumentSettings& settings, std::string& file) {
    static std::string document;
    AssembleDocument(list, settings, document);
    file.clear();
    StringSink sink(file);
    EncodeWindows1252Html(document, sink);
}

void CheckReading(std::string_view bytes, bool mustBeRead) {
    const ReadPageResult read = ReadPage(bytes);
    Require(!mustBeRead || read.ok(), "a page the program wrote is read");
    if (!read.ok()) {
        Require(read.Elements.Count == 0 && read.Settings == DocumentSettings{} &&
                    !RefusalText(read.Refusal).empty(),
                "a refused file gives no page, no settings and a reason");
        return;
    }
    Require(read.Elements.Count >= 0 && read.Elements.Count <= ElementList::MaxElements,
            "a page holds 0..100 elements");
    Require(read.Elements.Current == (read.Elements.Count > 0 ? 1 : 0),
            "element 1 is current when there is one");
    static std::string written;
    WriteFile(read.Elements, read.Settings, written);
    Require(written == bytes, "what is read writes the same bytes");
}

// The rows all the tables of a made page may write: a few of the fuzzing build's largest (about
// 3 KiB each). A page of a hundred full tables only has the same rows read a hundred times, and
// took twenty times as long as most inputs; later in a campaign the fuzzer chose such pages again
// and again.
constexpr std::size_t MadeTableRowsBytes = 8192;

// A table whose rows would pass what the page has left writes none: its row count is taken out.
void KeepTableRowsWithin(ElementRecord& table, std::size_t& bytesLeft) {
    const std::size_t size = TableRowsSize(table);
    if (size > bytesLeft) {
        (table.*kind::Table::Rows).clear();
    } else {
        bytesLeft -= size;
    }
}

const std::string& MadePage(FuzzedDataProvider& input) {
    // The page is kept from one input to the next, so that its texts use their memory again: the
    // settings' texts are taken back before they are filled anew.
    static DocumentSettings settings;
    static ElementList list;
    PageColors colors;
    for (ColorValue* color : {&colors.Background, &colors.Text, &colors.UnvisitedLink,
                              &colors.VisitedLink, &colors.ClickedLink})
        *color = input.ConsumeIntegral<ColorValue>();
    DocumentTexts texts{std::move(settings.Title), std::move(settings.MetaName),
                        std::move(settings.MetaContent), std::move(settings.MetaUrl),
                        std::move(settings.MetaHttpEquiv)};
    for (std::string* text : {&texts.Title, &texts.MetaName, &texts.MetaContent, &texts.MetaUrl,
                              &texts.MetaHttpEquiv}) {
        text->clear();
        fuzz::ConsumeText(input, *text);
    }
    ApplyDocumentSettings(settings, std::move(texts), colors);
    list.Count = 0;
    list.Current = 0;
    std::size_t tableRowsLeft = MadeTableRowsBytes;
    while (list.Count < ElementList::MaxElements && input.remaining_bytes() > 0) {
        const ElementKind kind =
            PageKinds()[input.ConsumeIntegralInRange<std::size_t>(0, PageKinds().size() - 1)].kind;
        list.InsertElementAfter(list.Count, kind);
        ElementRecord& record = list.Items[static_cast<std::size_t>(list.Count)];
        fuzz::ConsumeSlots(input, record);
        if (kind == ElementKind::Table) {
            KeepTableRowsWithin(record, tableRowsLeft);
        }
    }
    static std::string made;
    WriteFile(list, settings, made);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        CheckReading(rest, false);
        break;
    case 1: {
        static const std::string emptyPage = [] {
            std::string page;
            WriteFile(ElementList{}, DocumentSettings{}, page);
            return page;
        }();
        static std::string file;
        file.assign(emptyPage);
        file.insert(file.size() - std::string_view("\r\n</BODY>\r\n</HTML>").size(), rest);
        CheckReading(file, false);
        break;
    }
    default: {
        FuzzedDataProvider input(data + 1, size - 1);
        CheckReading(MadePage(input), true);
        break;
    }
    }
    return 0;
}
