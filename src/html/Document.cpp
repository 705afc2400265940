#include "html/Document.h"

#include "html/AppendPieces.h"
#include "html/Render.h"
#include "platform/Memory.h"

#include <algorithm>
#include <array>

namespace pagesmith {

namespace {

// The quoted attributes whose values are given, and the tag's end.
template <std::size_t Count>
void appendQuotedAttributes(std::string& out, const std::array<std::string_view, Count>& names,
                            const std::array<std::string_view, Count>& values) {
    for (std::size_t i = 0; i < Count; ++i) {
        AppendAttribute(out, QuotedAttribute(names[i], values[i]));
    }
    out.append(markup::TagEnd);
}

void appendMetaTag(std::string& out, const DocumentSettings& settings) {
    if (settings.MetaName.empty() && settings.MetaContent.empty() && settings.MetaUrl.empty() &&
        settings.MetaHttpEquiv.empty()) {
        return;
    }
    AppendPieces(out, {CRLF, markup::MetaOpening});
    appendQuotedAttributes(
        out, markup::MetaAttributes,
        {{settings.MetaName, settings.MetaContent, settings.MetaUrl, settings.MetaHttpEquiv}});
}

void appendBodyTag(std::string& out, const DocumentSettings& settings) {
    out.append(markup::BodyOpening);
    appendQuotedAttributes(out, markup::BodyAttributes,
                           {{settings.TextHex, settings.BackgroundHex, settings.UnvisitedLinkHex,
                             settings.VisitedLinkHex, settings.ClickedLinkHex}});
}

// Positions 1..Count, guarded so that a Count outside 0..100 cannot leave the table.
std::size_t pageSize(const ElementList& list) {
    return static_cast<std::size_t>(std::clamp<int>(list.Count, 0, ElementList::MaxElements));
}

void appendFragments(const ElementList& list, std::string& out) {
    const std::size_t count = pageSize(list);
    for (std::size_t position = 1; position <= count; ++position) {
        AppendElement(list.Items[position], out);
    }
}

std::size_t fragmentsSizeBound(const ElementList& list) {
    std::size_t bound = 0;
    const std::size_t count = pageSize(list);
    for (std::size_t position = 1; position <= count; ++position) {
        bound += FragmentSizeBound(list.Items[position]);
    }
    return bound;
}

std::size_t frameworkSizeBound(const DocumentSettings& settings) {
    constexpr std::size_t FixedPieces = 256;
    return FixedPieces + settings.Title.size() + settings.MetaName.size() +
           settings.MetaContent.size() + settings.MetaUrl.size() + settings.MetaHttpEquiv.size() +
           settings.TextHex.size() + settings.BackgroundHex.size() +
           settings.UnvisitedLinkHex.size() + settings.VisitedLinkHex.size() +
           settings.ClickedLinkHex.size();
}

// Below this, memory a text holds already is always used again: taking it anew costs more than
// the little it would give back.
constexpr std::size_t SmallText = std::size_t(64) << 10;

// Empties out and makes room for bound bytes at once, so that the text is never copied to grow.
// Memory out holds already is used again unless it is well beyond the bound, so that a small
// page does not keep a large one's memory.
void prepareFor(std::size_t bound, std::string& out) {
    if (out.capacity() > std::max(bound + bound / 8, SmallText)) {
        std::string().swap(out);
    }
    out.clear();
    ReserveAtOnce(out, bound);
}

} // namespace

void RenderFragments(const ElementList& list, std::string& out) {
    prepareFor(fragmentsSizeBound(list), out);
    appendFragments(list, out);
}

std::size_t DocumentSizeBound(const ElementList& list, const DocumentSettings& settings) {
    return frameworkSizeBound(settings) + fragmentsSizeBound(list);
}

void AssembleDocument(const ElementList& list, const DocumentSettings& settings, std::string& out) {
    prepareFor(DocumentSizeBound(list, settings), out);
    AppendPieces(out, {markup::DocumentStart, settings.Title, markup::TitleClosing});
    appendMetaTag(out, settings);
    AppendPieces(out, {CRLF, markup::HeadClosing, CRLF});
    appendBodyTag(out, settings);
    appendFragments(list, out);
    out.append(markup::DocumentEnd);
}

std::string RenderFragments(const ElementList& list) {
    std::string out;
    RenderFragments(list, out);
    return out;
}

std::string AssembleDocument(const ElementList& list, const DocumentSettings& settings) {
    std::string out;
    AssembleDocument(list, settings, out);
    return out;
}

std::string StripHtmlExtension(std::string_view path) {
    for (std::string_view extension : {".htm", ".html"}) {
        if (path.ends_with(extension)) {
            return std::string(path.substr(0, path.size() - extension.size()));
        }
    }
    return std::string(path);
}

} // namespace pagesmith
