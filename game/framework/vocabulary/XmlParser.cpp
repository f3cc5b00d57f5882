// The table reader on expat: one pass over the text, rows appended as they start.
#include "game/framework/vocabulary/XmlParser.h"

#include <expat.h>

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"

namespace hl {

namespace {

// Turns an XML text into records by streaming it through expat. ReadRecords chooses the source and
// hands the text to a TableReader, whose Parse feeds expat and receives its callbacks. A start tag
// named like the record type asks newRow for a record and applies the attributes; a start tag
// inside a row selects the member that the following text belongs to. Text gathers in m_Text until
// the next markup, when FlushText passes it to SetValue. The first failure is kept in m_Error, and
// from then on the callbacks do nothing.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Drops a namespace prefix: "x:Row" gives "Row", and a name without a colon comes back whole. The
// view points into expat's own string, so it must not be kept past the callback.
std::string_view LocalName(const char* name) {
    std::string_view s(name);
    size_t colon = s.rfind(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

// Whether the byte at `at` lies inside a tag (after its "<", before any ">").
bool FaultInMarkup(std::string_view text, XML_Index at) {
    // The negative check has to come first, because the cast would turn a negative index into a
    // huge offset.
    if (at < 0 || static_cast<size_t>(at) > text.size()) return false;
    size_t lt = text.rfind('<', static_cast<size_t>(at));
    // With "<Row>12<Na" and a fault in the second tag, the nearest "<" has no ">" after it, so the
    // answer is true. For a fault in the text after "<Row>", the ">" is found and the answer is
    // false. A fault reported on the "<" itself also counts as markup.
    return lt != std::string_view::npos && text.substr(lt, static_cast<size_t>(at) - lt).find('>') == std::string_view::npos;
}

// Holds the state of one reading: the current row, the selected member, the pending text and the
// first error. It keeps references to the type and to newRow, so both must outlive it.
class TableReader {
public:
    TableReader(const RowMembersBase& type, bool caseSensitive, bool trace, const std::function<void*()>& newRow)
        : m_Type(type), m_CaseSensitive(caseSensitive), m_Trace(trace), m_NewRow(newRow) {}

    // False with error() set when the reading stopped early.
    bool Parse(std::string_view text) {
        XML_Parser p = XML_ParserCreate("UTF-8");  // the text is already decoded; its declaration does not count
        if (!p) {
            m_Error = "out of memory";
            return false;
        }
        m_Parser = p;
        XML_SetUserData(p, this);
        XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetElementHandler(p, &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(p, &OnText);
        XML_SetCdataSectionHandler(p, &OnCdataStart, &OnCdataEnd);
        XML_SetCommentHandler(p, &OnComment);
        XML_SetProcessingInstructionHandler(p, &OnInstruction);
        XML_SetStartDoctypeDeclHandler(p, &OnDoctype);

        bool ok = true;
        size_t offset = 0;
        do {
            // XML_Parse takes its length as an int, so a longer text goes in slices. The loop body
            // runs once even for an empty text, which lets expat report the missing root element.
            size_t chunk = std::min(text.size() - offset, static_cast<size_t>(INT_MAX / 2));
            bool last = offset + chunk == text.size();
            if (XML_Parse(p, text.data() + offset, static_cast<int>(chunk), last ? 1 : 0) != XML_STATUS_OK) {
                // A fault in markup comes after the text before it, which was whole and counts.
                if (m_Error.empty() && FaultInMarkup(text, XML_GetCurrentByteIndex(p))) {
                    // Parsing is already over here, so a Fail during the flush may only record its
                    // reason and must not stop the parser again. The local p still serves the
                    // calls below.
                    m_Parser = nullptr;
                    FlushText(false);
                }
                // A reason set by a callback or by the flush wins over expat's, which would merely
                // say that parsing was aborted. Expat counts columns from 0, hence the + 1.
                if (m_Error.empty())
                    m_Error = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " Line " +
                              std::to_string(XML_GetCurrentLineNumber(p)) + ", position " +
                              std::to_string(XML_GetCurrentColumnNumber(p) + 1) + ".";
                ok = false;
                break;
            }
            offset += chunk;
        } while (offset < text.size());
        if (ok) FlushText(false);
        XML_ParserFree(p);
        m_Parser = nullptr;
        return ok && m_Error.empty();
    }

    const std::string& error() const { return m_Error; }
    size_t rows() const { return m_Rows; }

private:
    static TableReader& Self(void* data) { return *static_cast<TableReader*>(data); }

    // The first reason is the one reported. Expat may still deliver a callback after being
    // stopped, such as the end of an empty element, which is why the handlers check Stopped
    // themselves.
    void Fail(std::string why) {
        if (!m_Error.empty()) return;
        m_Error = std::move(why);
        if (m_Parser) XML_StopParser(m_Parser, XML_FALSE);
    }
    bool Stopped() const { return !m_Error.empty(); }

    // An unknown name also replaces m_Member, so its text is dropped instead of landing in the
    // member selected before.
    void Lookup(std::string_view name) {
        m_Member = m_Type.Find(name, m_CaseSensitive, m_Hint);
        if (m_Member.Found()) return;
        std::string line = "XmlParser: Type [" + m_Type.typeName() + "] does not contain a Property or a Field with name [" +
                           std::string(name) + "], perhaps a spelling error";
        if (m_CaseSensitive) line += " (or case sensitivity error)";
        Log::Warning(line);
    }

    // An unsupported kind is logged and the reading goes on; a text that the setter rejects ends
    // it.
    void SetOne(const RowMembersBase::Member& m, std::string_view text) {
        if (!m.supported) {
            Log::Error(std::string("XmlParser: ") + (m.property ? "Property" : "Field") + " of type [" + m.typeName +
                       "] not supported");
            return;
        }
        std::string why;
        if (!m.set(m_Row, text, why))
            Fail("Bad value [" + std::string(text) + "] for member [" + m.name + "] of [" + m_Type.typeName() + "]: " + why);
    }

    // The accessor first, then the data member, when the name has both.
    void SetValue(std::string_view text) {
        if (!m_Row || !m_Member.Found()) return;
        if (m_Member.property) SetOne(*m_Member.property, text);
        // If the accessor rejected the text, the data member is not tried.
        if (m_Member.field && !Stopped()) SetOne(*m_Member.field, text);
    }

    // Text arrives from expat in pieces (lines, entities); one text node is everything up to
    // the next markup. White space alone between elements is no value.
    void FlushText(bool cdata) {
        // An empty CDATA section is still a value and sets the member to the empty text, while
        // empty ordinary text sets nothing.
        if (!cdata && m_Text.empty()) return;
        if (!cdata) {
            bool blank = true;
            for (char c : m_Text)
                if (!IsXmlSpace(c)) {
                    blank = false;
                    break;
                }
            // The end tag of a member leaves m_Member selected. Without this test, the line break
            // after it would overwrite the value just read.
            if (blank) {
                m_Text.clear();
                return;
            }
        }
        if (m_Trace) Log::Info("XmlParser: Parsing [" + m_Text + "]");
        SetValue(m_Text);
        m_Text.clear();
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
        TableReader& r = Self(data);
        if (r.Stopped()) return;
        // Pending text belongs to the member and row selected so far, so it must be delivered
        // before either changes. newRow may also move the earlier records, after which the old
        // m_Row is no longer valid.
        r.FlushText(false);
        if (r.Stopped()) return;
        if (r.m_Trace) Log::Info(std::string("XmlParser: Parsing <") + name + ">");
        std::string_view local = LocalName(name);
        if (local == r.m_Type.typeName()) {
            r.m_Row = r.m_NewRow();
            ++r.m_Rows;
            r.m_Member = {};
            r.m_Hint = 0;
            // Expat passes attributes as name, value, name, value, ended by a null. Values go
            // straight to SetValue, so a blank or empty attribute does reach its member.
            for (size_t i = 0; attrs[i]; i += 2) {
                if (r.m_Trace) Log::Info(std::string("XmlParser: Parsing @ <") + attrs[i] + ">");
                r.Lookup(LocalName(attrs[i]));
                r.SetValue(attrs[i + 1]);
                if (r.Stopped()) return;
            }
            r.m_InsideRow = true;  // an empty row element ends at once in OnEnd
        } else if (r.m_InsideRow) {
            // Elements outside a row, such as the root, are not looked up and cause no warning.
            r.Lookup(local);
        }
    }

    static void XMLCALL OnEnd(void* data, const XML_Char* name) {
        TableReader& r = Self(data);
        if (r.Stopped()) return;
        // The flush comes before the row is cleared, or the last text of the row would have
        // nowhere to go.
        r.FlushText(false);
        if (r.Stopped()) return;
        if (r.m_Trace) Log::Info(std::string("XmlParser: Parsing </") + name + ">");
        if (LocalName(name) == r.m_Type.typeName()) {
            r.m_Row = nullptr;
            r.m_Member = {};
            r.m_InsideRow = false;
        }
    }

    static void XMLCALL OnText(void* data, const XML_Char* s, int len) {
        TableReader& r = Self(data);
        // Text that nothing will receive is not even collected, unless it is traced.
        if (r.Stopped() || (!r.m_Member.Found() && !r.m_Trace)) return;
        r.m_Text.append(s, static_cast<size_t>(len));
    }

    static void XMLCALL OnCdataStart(void* data) {
        TableReader& r = Self(data);
        // Text before the section is a node of its own: "ab" followed by a section holding "c"
        // sets the member to "ab" and then to "c".
        if (!r.Stopped()) r.FlushText(false);
    }
    static void XMLCALL OnCdataEnd(void* data) {
        TableReader& r = Self(data);
        if (!r.Stopped()) r.FlushText(true);
    }
    static void XMLCALL OnComment(void* data, const XML_Char*) {
        TableReader& r = Self(data);
        if (!r.Stopped()) r.FlushText(false);
    }
    static void XMLCALL OnInstruction(void* data, const XML_Char*, const XML_Char*) {
        TableReader& r = Self(data);
        if (!r.Stopped()) r.FlushText(false);
    }
    static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        Self(data).Fail("A document type declaration is not allowed in a table.");
    }

    const RowMembersBase& m_Type;
    bool m_CaseSensitive;
    bool m_Trace;
    const std::function<void*()>& m_NewRow;
    XML_Parser m_Parser = nullptr;
    void* m_Row = nullptr;
    RowMembersBase::Match m_Member;
    size_t m_Hint = 0;
    bool m_InsideRow = false;
    size_t m_Rows = 0;
    std::string m_Text;
    std::string m_Error;
};

}  // namespace

namespace {
// Start tags named like the rows: an upper bound of the row count, so the list grows once.
size_t CountRowTags(std::string_view text, const std::string& typeName) {
    // For a type named Item, "<Item>" and "<Items>" both count and "</Item>" does not. The number
    // only sizes the list; the rows returned are counted by the reader.
    std::string tag = "<" + typeName;
    size_t count = 0;
    for (size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + tag.size())) ++count;
    return count;
}
}  // namespace

size_t XmlParser::ReadRecords(const RowMembersBase& type, std::string_view fileName, bool caseSensitive,
                              bool showDebugLogging, bool filenameIsContents, const std::function<void*()>& newRow,
                              const std::function<void(size_t)>& reserve, bool* whole) {
    auto parse = [&](std::string_view text, TableReader& reader) {
        // Room is reserved before parsing, so before the first row is appended.
        if (reserve) reserve(CountRowTags(text, type.typeName()));
        return reader.Parse(text);
    };
    if (showDebugLogging)
        Log::Info("XmlParser: Starting XML file reading for type [" + type.typeName() + "] from " +
                  (filenameIsContents ? std::string("downloaded data") : "file [" + std::string(fileName) + "]"));
    TableReader reader(type, caseSensitive, showDebugLogging, newRow);
    std::string error;
    if (filenameIsContents) {
        if (!parse(fileName, reader)) error = reader.error();
    } else if (!TextResources::IsSafePath(fileName)) {
        // A table path is a shipped resource name; anything else is never opened.
        error = "Refused table path [" + std::string(fileName) + "]: not a shipped resource name.";
    } else {
        Engine* engine = Engine::CurrentOrNull();
        // Without an engine the result is the same error as for a table that is not found.
        auto text = engine ? engine->resources().Load(fileName) : std::nullopt;
        if (!text) error = "Could not find the table [" + std::string(fileName) + "] among the shipped resources.";
        else if (!parse(*text, reader)) error = reader.error();
    }
    if (!error.empty()) Log::Error("XmlParserXml: Error encountered: " + error);
    if (whole) *whole = error.empty();
    if (showDebugLogging) Log::Info("XmlParser: Finished reading XML file. Objects returned: " + std::to_string(reader.rows()));
    return reader.rows();
}

}  // namespace hl
