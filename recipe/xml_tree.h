// A recipe file's XML as a small tree of elements, read by expat (Debian's libexpat, the reader
// Python's and many browsers' XML rests on; plain C, so the phone page can build the same code).
// Only what BeerXML uses is kept: element names, their text and the line each starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hopvale::recipe {

struct XmlElement {
  std::string name;
  std::string text;  // the character data directly inside, in UTF-8
  long line = 0;
  std::vector<XmlElement> children;

  // The first child of that name (compared exactly, as BeerXML's names are upper case), or null.
  const XmlElement* Child(std::string_view childName) const;
  // The text of that child, trimmed of blanks; empty when there is none.
  std::string_view ChildText(std::string_view childName) const;
};

// The document's root element. Throws RecipeError, naming the line, for a file that is not
// well-formed XML, one nested deeper than kMaxDepth, larger than kMaxFileBytes, in an encoding
// other than UTF-8, UTF-16, ISO-8859-1, US-ASCII or Windows-1252, or one that declares an entity
// or refers to an external one: such declarations are how an XML file makes its reader fetch
// files or expand a few bytes into gigabytes, and no recipe needs them.
XmlElement ReadXml(std::string_view bytes);

}  // namespace hopvale::recipe
