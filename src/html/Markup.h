#pragma once

#include "model/ElementKinds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// Every piece of markup a page is written with, stated once: the writer puts these pieces
// together, and the reader looks for the same pieces, or for a few of them joined (Join).
namespace pagesmith {

inline constexpr std::string_view CRLF = "\r\n";

namespace markup {

inline constexpr std::string_view TagEnd = ">";
inline constexpr std::string_view Quote = "\"";
// The attributes whose values are written bare; the alignment is also a heading's and a
// paragraph's block.
inline constexpr std::string_view AlignAttribute = " ALIGN=";
inline constexpr std::string_view WidthAttribute = " WIDTH=";
inline constexpr std::string_view BorderAttribute = " BORDER=";

// The framework.
inline constexpr std::string_view HtmlOpening = "<HTML>";
inline constexpr std::string_view HtmlClosing = "</HTML>";
inline constexpr std::string_view HeadOpening = "<HEAD>";
inline constexpr std::string_view HeadClosing = "</HEAD>";
inline constexpr std::string_view TitleOpening = "<TITLE>";
inline constexpr std::string_view TitleClosing = "</TITLE>";
inline constexpr std::string_view MetaOpening = "<META";
inline constexpr std::string_view NameAttribute = " NAME=\"";
inline constexpr std::string_view ContentAttribute = " CONTENT=\"";
inline constexpr std::string_view UrlAttribute = " URL=\"";
inline constexpr std::string_view HttpEquivAttribute = " HTTP-EQUIV=\"";
inline constexpr std::string_view BodyOpening = "<BODY";
inline constexpr std::string_view BodyClosing = "</BODY>";
inline constexpr std::string_view TextColorAttribute = " TEXT=\"#";
inline constexpr std::string_view BackgroundColorAttribute = " BGCOLOR=\"#";
inline constexpr std::string_view LinkColorAttribute = " LINK=\"#";
inline constexpr std::string_view VisitedLinkColorAttribute = " VLINK=\"#";
inline constexpr std::string_view ClickedLinkColorAttribute = " ALINK=\"#";

// A coloured text: the opening's value is the HexColor.
inline constexpr std::string_view FontOpening = "<FONT COLOR=\"#";
inline constexpr std::string_view FontClosing = "</FONT>";

// A heading's tags are these with its level, '1'..'6', between them and the tag's end.
inline constexpr std::string_view HeadingOpening = "<H";
inline constexpr std::string_view HeadingClosing = "</H";
inline constexpr std::string_view RuleTag = "<HR>";

inline constexpr std::string_view BlockOpening = "<DIV";
inline constexpr std::string_view BlockClosing = "</DIV>";
inline constexpr std::string_view ItalicOpening = "<I>";
inline constexpr std::string_view ItalicClosing = "</I>";
inline constexpr std::string_view BoldOpening = "<B>";
inline constexpr std::string_view BoldClosing = "</B>";
inline constexpr std::string_view ParagraphMark = "<P>";

inline constexpr std::string_view LinkOpening = "<A";
inline constexpr std::string_view HrefAttribute = " HREF=\"";
inline constexpr std::string_view LinkClosing = "</A>";

inline constexpr std::string_view ImageOpening = "<IMG";
inline constexpr std::string_view SourceAttribute = " SRC=\"";
inline constexpr std::string_view HeightAttribute = " HEIGHT=";

inline constexpr std::string_view TableOpening = "<TABLE";
inline constexpr std::string_view TableClosing = "</TABLE>";
inline constexpr std::string_view CellPaddingAttribute = " CELLPADDING=";
inline constexpr std::string_view CellSpacingAttribute = " CELLSPACING=";
// Each row on its own line; a cell holds its row and column numbers: "<TD>row 1,col 2</TD>".
inline constexpr std::string_view RowOpening = "\r\n<TR>";
inline constexpr std::string_view RowClosing = "</TR>";
inline constexpr std::string_view CellOpening = "<TD>row ";
inline constexpr std::string_view CellMiddle = ",col ";
inline constexpr std::string_view CellClosing = "</TD>";

// A bare attribute of an element and the slot its value is copied from.
struct SlotAttribute {
    std::string_view name;
    Slot slot;
};

// The bare attributes of an image and of a table, in their written order.
inline constexpr std::array<SlotAttribute, 4> ImageAttributes = {{
    {BorderAttribute, kind::Image::Border},
    {WidthAttribute, kind::Image::Width},
    {HeightAttribute, kind::Image::Height},
    {AlignAttribute, kind::Image::Alignment},
}};
inline constexpr std::array<SlotAttribute, 5> TableAttributes = {{
    {AlignAttribute, kind::Table::Alignment},
    {WidthAttribute, kind::Table::Width},
    {BorderAttribute, kind::Table::Border},
    {CellPaddingAttribute, kind::Table::CellPadding},
    {CellSpacingAttribute, kind::Table::CellSpacing},
}};
// The quoted attributes of the META tag and of the BODY tag, in their written order.
inline constexpr std::array<std::string_view, 4> MetaAttributes = {
    NameAttribute, ContentAttribute, UrlAttribute, HttpEquivAttribute};
inline constexpr std::array<std::string_view, 5> BodyAttributes = {
    TextColorAttribute, BackgroundColorAttribute, LinkColorAttribute, VisitedLinkColorAttribute,
    ClickedLinkColorAttribute};

// The block alignments that are written: all but the first, "left", which is how a heading or a
// paragraph stands anyway.
inline constexpr std::span<const std::string_view> WrittenBlockAlignments =
    std::span(BlockAlignments).subspan<1>();

template <const std::string_view&... Pieces> struct Joined {
    static constexpr std::array<char, (Pieces.size() + ...)> Characters = [] {
        std::array<char, (Pieces.size() + ...)> all{};
        auto* at = all.begin();
        ((at = std::copy(Pieces.begin(), Pieces.end(), at)), ...);
        return all;
    }();
};

// The pieces as one text, made when the program is built; each joining has one place, so that
// the reader's searches know it again.
template <const std::string_view&... Pieces>
inline constexpr std::string_view Join{Joined<Pieces...>::Characters.data(),
                                       Joined<Pieces...>::Characters.size()};

// The end of a tag whose last value is quoted.
inline constexpr std::string_view QuotedTagEnd = Join<Quote, TagEnd>;

// The framework's first and last lines, and the head's end up to the BODY tag's attributes.
inline constexpr std::string_view DocumentStart =
    Join<HtmlOpening, CRLF, HeadOpening, CRLF, TitleOpening>;
inline constexpr std::string_view HeadEnd = Join<CRLF, HeadClosing, CRLF, BodyOpening>;
inline constexpr std::string_view DocumentEnd = Join<CRLF, BodyClosing, CRLF, HtmlClosing>;

} // namespace markup

} // namespace pagesmith
