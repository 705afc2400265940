#include "html/PageReader.h"

#include <algorithm>

namespace pagesmith::reader {

namespace {

constexpr std::string_view TitleEndThenMeta =
    markup::Join<markup::TitleClosing, CRLF, markup::MetaOpening>;

constexpr std::array<std::string_view, 4> MetaSplits = {
    markup::Join<markup::Quote, markup::NameAttribute>,
    markup::Join<markup::Quote, markup::ContentAttribute>,
    markup::Join<markup::Quote, markup::UrlAttribute>,
    markup::Join<markup::Quote, markup::HttpEquivAttribute>,
};
constexpr AttributeSet MetaAttributes{markup::MetaAttributes, MetaSplits, markup::Quote};

} // namespace

bool PageReader::read(ReadPageResult& page) {
    // The title may hold the head's last line; every place it occurs is tried, each in a few
    // steps, until one is followed by a BODY tag and preceded by a title and META tag.
    for (Position headEnd = find(markup::HeadEnd, markup::DocumentStart.size()); headEnd != None;
         headEnd = find(markup::HeadEnd, headEnd + 1)) {
        PageColors colors;
        DocumentTexts texts;
        const std::optional<Position> bodyEnd =
            readBodyTag(headEnd + markup::HeadEnd.size(), colors);
        if (!bodyEnd || !isBoundary(*bodyEnd) || !readHead(headEnd, texts)) {
            continue;
        }
        ApplyDocumentSettings(page.Settings, std::move(texts), colors);
        return readElements(*bodyEnd, page.Elements);
    }
    return false;
}

// Where the title ends if a META tag follows it: the first "</TITLE>" followed by a META tag's
// first attribute. Its first value may hold all the rest, so no later one is needed.
Position PageReader::metaTitleEnd() {
    if (!m_metaTitleEnd) {
        m_metaTitleEnd = None;
        for (Position titleEnd = find(TitleEndThenMeta, markup::DocumentStart.size());
             titleEnd != None; titleEnd = find(TitleEndThenMeta, titleEnd + 1)) {
            const Position metaStart = titleEnd + TitleEndThenMeta.size();
            if (std::any_of(markup::MetaAttributes.begin(), markup::MetaAttributes.end(),
                            [&](std::string_view marker) { return at(metaStart, marker); })) {
                m_metaTitleEnd = titleEnd;
                break;
            }
        }
    }
    return *m_metaTitleEnd;
}

// The title and the META tag between the title's start and headEnd; a META tag is preferred
// over a title that would hold one.
bool PageReader::readHead(Position headEnd, DocumentTexts& texts) {
    const Position titleStart = markup::DocumentStart.size();
    const Position titleEnd = metaTitleEnd();
    if (titleEnd != None && titleEnd < headEnd && at(headEnd - 1, markup::TagEnd)) {
        const Position metaStart = titleEnd + TitleEndThenMeta.size();
        DocumentTexts read;
        if (metaStart < headEnd - 1 &&
            readAttributes(metaStart, headEnd - 1, MetaAttributes,
                           std::array{&read.MetaName, &read.MetaContent, &read.MetaUrl,
                                      &read.MetaHttpEquiv})) {
            read.Title = slice(titleStart, titleEnd);
            texts = std::move(read);
            return true;
        }
    }
    constexpr std::string_view TitleEnd = markup::TitleClosing;
    if (headEnd < titleStart + TitleEnd.size() || !at(headEnd - TitleEnd.size(), TitleEnd)) {
        return false;
    }
    texts.Title = slice(titleStart, headEnd - TitleEnd.size());
    return true;
}

// The BODY tag's colour attributes from just after "<BODY"; the position after its '>'.
std::optional<Position> PageReader::readBodyTag(Position from, PageColors& colors) const {
    const std::array<ColorValue*, 5> fields = {&colors.Text, &colors.Background,
                                               &colors.UnvisitedLink, &colors.VisitedLink,
                                               &colors.ClickedLink};
    const auto& markers = markup::BodyAttributes;
    Position position = from;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // An attribute left out stands for an empty HexColor.
        *fields[i] = *ColorOfHex("");
        if (!at(position, markers[i])) {
            continue;
        }
        const Position hexStart = position + markers[i].size();
        const Position hexEnd =
            m_text.substr(0, hexStart + LongestHex + 1).find(markup::Quote, hexStart);
        if (hexEnd == None || hexEnd == hexStart) {
            return std::nullopt;
        }
        const std::optional<ColorValue> color =
            ColorOfHex(m_text.substr(hexStart, hexEnd - hexStart));
        if (!color) {
            return std::nullopt;
        }
        *fields[i] = *color;
        position = hexEnd + markup::Quote.size();
    }
    if (!at(position, markup::TagEnd)) {
        return std::nullopt;
    }
    return position + markup::TagEnd.size();
}

} // namespace pagesmith::reader
