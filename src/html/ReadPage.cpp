#include "html/ReadPage.h"

#include "html/Document.h"
#include "html/PageReader.h"
#include "platform/CodePage.h"

#include <string>

namespace pagesmith {

namespace {

bool hasNulByte(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

// Whether the bytes end in an HTML end tag, blanks and line breaks after it aside: a page whose
// end was edited does, while one cut off may only hold the tag in a text.
bool endsInEndTag(std::string_view bytes) {
    constexpr std::string_view EndTag = markup::HtmlClosing;
    const std::size_t last = bytes.rfind(EndTag);
    return last != std::string_view::npos &&
           bytes.find_first_not_of(" \t\r\n", last + EndTag.size()) == std::string_view::npos;
}

PageRefusal classifyRefusal(std::string_view bytes) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.empty()) {
        return PageRefusal::Empty;
    }
    if (!bytes.starts_with(markup::DocumentStart)) {
        if (markup::DocumentStart.starts_with(bytes)) {
            return PageRefusal::Truncated;
        }
        if (hasNulByte(bytes)) {
            return PageRefusal::Binary;
        }
        if (bytes.starts_with(CRLF)) {
            return PageRefusal::PreviewFile;
        }
        if (bytes.starts_with(markup::HtmlOpening) || bytes.starts_with(ByteOrderMark)) {
            return PageRefusal::HandEdited;
        }
        return PageRefusal::OtherProgram;
    }
    if (bytes.find(markup::DocumentEnd) == std::string_view::npos && !endsInEndTag(bytes)) {
        return PageRefusal::Truncated;
    }
    return PageRefusal::HandEdited;
}

// Whether the page assembles to text. The assembled text's memory is kept for the next page read
// when it is small, as most pages are.
bool writesText(const ReadPageResult& page, std::string_view text) {
    constexpr std::size_t KeptBytes = std::size_t{64} << 10;
    thread_local std::string written;
    AssembleDocument(page.Elements, page.Settings, written);
    const bool same = written == text;
    if (written.capacity() > KeptBytes) {
        std::string().swap(written);
    }
    return same;
}

// Empties a page that was refused, as if nothing had been read.
void forgetReading(ReadPageResult& page) {
    for (std::size_t position = 1; position <= static_cast<std::size_t>(page.Elements.Count);
         ++position) {
        page.Elements.Items[position] = ElementRecord{};
    }
    page.Elements.Count = 0;
    page.Elements.Current = 0;
    page.Settings = DocumentSettings{};
}

} // namespace

ReadPageResult ReadPage(std::string_view bytes) {
    ReadPageResult page;
    // The framework's first and last lines decode to themselves (a written reference never stands
    // for a character of the code page), so a file without them is refused before it is decoded.
    const bool framed = bytes.starts_with(markup::DocumentStart) &&
                        bytes.ends_with(markup::DocumentEnd) &&
                        bytes.size() >= markup::DocumentStart.size() + markup::DocumentEnd.size();
    const std::string text = framed ? DecodeWindows1252Html(bytes) : std::string();
    // Only a reading that gives the same text back is the page.
    if (!framed || !reader::PageReader(text).read(page) || !writesText(page, text)) {
        forgetReading(page);
        page.Refusal = classifyRefusal(bytes);
    }
    return page;
}

std::string_view RefusalText(PageRefusal refusal) {
    switch (refusal) {
    case PageRefusal::None:
        return {};
    case PageRefusal::Empty:
        return "The file is empty.";
    case PageRefusal::Binary:
        return "The file is not a text file.";
    case PageRefusal::PreviewFile:
        return "This is a preview file: it holds the page's elements without its title, META tag "
               "and colours. Open the document that \"Generate HTML Document\" saved instead.";
    case PageRefusal::OtherProgram:
        return "The file is not a page written by Corvane Pagesmith.";
    case PageRefusal::Truncated:
        return "The page is cut off: the file ends before the end of the page.";
    case PageRefusal::HandEdited:
        return "The page has been changed since Corvane Pagesmith wrote it, so it cannot be read "
               "back exactly.";
    }
    return {};
}

} // namespace pagesmith
