// Styled text (NSAttributedString) as the text export needs it: characters with a point size each, read from and
// written to RTF, written as HTML, and as data of a document type. The RTF is the subset this writer produces:
// font-size changes, paragraph ends, tabs and Unicode escapes; other control words and groups are passed over.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

enum class TextDocumentType { RTF, Word, HTML };

struct PLATFORM_API AttributedText {
    std::u16string text;        // returns (13) end paragraphs
    std::vector<double> sizes;  // points per UTF-16 unit; shorter than the text means 12 pt for the rest

    double sizeAt(std::size_t i) const { return i < sizes.size() ? sizes[i] : 12.0; }

    std::string rtf() const;
    std::string html() const;
    // The plain characters as UTF-8, returns as "\n".
    std::string plainUtf8() const;
    // The data of a document type (dataFromRange:documentAttributes:); Word documents are written as RTF, which
    // the word processor reads.
    std::optional<std::string> dataOfType(TextDocumentType type) const;

    // Reads RTF; nothing when the data is not RTF.
    static std::optional<AttributedText> fromRTF(const std::string& data);
    // Reads the file as RTF (initWithURL:); nothing when it cannot be read or is not RTF.
    static std::optional<AttributedText> readRTFFile(const std::string& path);
};

}  // namespace platform::cocoa
