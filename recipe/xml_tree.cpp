/*
 * Parses the bytes of an XML file into a tree of XmlElement with expat, and finds child elements
 * and their trimmed text in it. ReadXml hands expat the whole buffer at once, and the Start, Text
 * and End callbacks build the tree through a shared Reader, whose stack of open elements says
 * where the next child or text belongs. Attributes are dropped. A callback that turns the file
 * down records its reason in the Reader and stops the parser; ReadXml throws that reason as a
 * RecipeError after expat has returned.
 */
#include "recipe/xml_tree.h"

#include <expat.h>

#include <cstring>
#include <memory>

#include "recipe/recipe_error.h"

namespace hopvale::recipe {

// Searches direct children only, by exact case; of several with one name the first in the file
// wins. The pointer reaches into this element's own vector.
const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

// A missing child and a blank one both give an empty view. The view points into the tree, so it
// must not outlive it.
std::string_view XmlElement::ChildText(std::string_view childName) const {
  const XmlElement* child = Child(childName);
  if (child == nullptr) return {};
  std::string_view text = child->text;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // For " 2.50 " first is 1 and the last non-blank is 4, so 4 - 1 + 1 = 4 characters remain.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

namespace {

// Elements past which a file is no recipe (BeerSmith's largest exports hold a few thousand); it
// bounds the tree a file of many empty elements can make besides its bytes.
constexpr std::size_t kMaxElements = 200000;

struct Reader {
  XML_Parser parser = nullptr;
  XmlElement root;
  // The path from the root to the innermost open element. These pointers stay good as the vectors
  // grow, because children are added only to the innermost element, whose earlier children are
  // already closed and off this stack.
  std::vector<XmlElement*> open;
  bool started = false;
  std::size_t elements = 0;
  std::string refusal;

  // Keeps the first reason, since expat may still make a callback or two after being stopped.
  // XML_FALSE makes the stop final, so XML_Parse returns an error.
  void Refuse(std::string why) {
    if (refusal.empty()) {
      refusal = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + std::move(why);
    }
    XML_StopParser(parser, XML_FALSE);
  }
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** /*attributes*/) {
  auto& reader = *static_cast<Reader*>(data);
  if (reader.open.size() >= static_cast<std::size_t>(kMaxDepth)) {
    reader.Refuse(std::string("<") + name + "> is nested deeper than " + std::to_string(kMaxDepth) +
                  " elements");
    return;
  }
  if (++reader.elements > kMaxElements) {
    reader.Refuse("more than " + std::to_string(kMaxElements) + " elements");
    return;
  }
  XmlElement* element;
  if (reader.open.empty()) {
    element = &reader.root;
  } else {
    element = &reader.open.back()->children.emplace_back();
  }
  element->name = name;
  element->line = static_cast<long>(XML_GetCurrentLineNumber(reader.parser));
  reader.open.push_back(element);
}

void XMLCALL End(void* data, const XML_Char* /*name*/) {
  auto& reader = *static_cast<Reader*>(data);
  if (!reader.open.empty()) reader.open.pop_back();
}

// Expat may deliver one run of text in several pieces, so each is appended.
void XMLCALL Text(void* data, const XML_Char* text, int length) {
  auto& reader = *static_cast<Reader*>(data);
  if (!reader.open.empty()) reader.open.back()->text.append(text, static_cast<std::size_t>(length));
}

// Refusing at the declaration comes before any reference could be expanded; XML's predefined
// entities, such as &amp;, need no declaration and still work.
void XMLCALL EntityDeclared(void* data, const XML_Char* name, int /*isParameter*/,
                            const XML_Char* /*value*/, int /*length*/, const XML_Char* /*base*/,
                            const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                            const XML_Char* /*notation*/) {
  static_cast<Reader*>(data)->Refuse(std::string("the file declares the entity '") + name +
                                     "'; recipe files declare none");
}

int XMLCALL ExternalEntity(XML_Parser parser, const XML_Char* /*context*/, const XML_Char* /*base*/,
                           const XML_Char* systemId, const XML_Char* /*publicId*/) {
  auto& reader = *static_cast<Reader*>(XML_GetUserData(parser));
  reader.Refuse(std::string("the file refers to the external entity '") +
                (systemId != nullptr ? systemId : "") + "'; it is not fetched");
  return XML_STATUS_ERROR;
}

// Windows-1252, which some Windows programs write without saying so in the declaration: Latin-1
// but for the 32 printable characters at 0x80-0x9F.
int XMLCALL UnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
  const bool windows1252 =
      name != nullptr &&
      (std::strcmp(name, "windows-1252") == 0 || std::strcmp(name, "Windows-1252") == 0 ||
       std::strcmp(name, "WINDOWS-1252") == 0 || std::strcmp(name, "cp1252") == 0);
  if (!windows1252) return XML_STATUS_ERROR;
  static constexpr int kHigh[32] = {0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, -1,     0x017D, -1,
                                    -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178};
  // Every byte first maps to itself, then the second loop overwrites 0x80-0x9F; -1 marks a byte
  // with no character, which expat rejects as malformed.
  for (int i = 0; i < 256; ++i) info->map[i] = i;
  for (int i = 0; i < 32; ++i) info->map[0x80 + i] = kHigh[i];
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

XmlElement ReadXml(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) {
    throw RecipeError("the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                      " MB");
  }
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                      &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  Reader reader;
  reader.parser = parser.get();
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), &Start, &End);
  XML_SetCharacterDataHandler(parser.get(), &Text);
  XML_SetEntityDeclHandler(parser.get(), &EntityDeclared);
  XML_SetExternalEntityRefHandler(parser.get(), &ExternalEntity);
  XML_SetUnknownEncodingHandler(parser.get(), &UnknownEncoding, nullptr);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  // XML_TRUE marks this as the final piece, so a file cut off midway is an error.
  const XML_Status status =
      XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
  // Tested before the status, because a stopped parser also reports an error, and its generic
  // message would hide the reason.
  if (!reader.refusal.empty()) throw RecipeError(reader.refusal);
  if (status != XML_STATUS_OK) {
    throw RecipeError("line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser.get())));
  }
  return std::move(reader.root);
}

}  // namespace hopvale::recipe
