/*
 * Picks an application's name, version and developer out of AppStream XML by searching the text
 * for tags, without building a tree. ParseAppStreamMetainfo runs one search per field over the
 * same text, and a field that is not found stays empty without affecting the others. Values pass
 * through DecodeXmlEntities last, after their end has been located in the raw text.
 */
#include "platform/linux/parsing/appstream_metainfo.h"

#include <cstddef>
#include <utility>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {
namespace {

// Works in a single pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<".
std::string DecodeXmlEntities(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      static constexpr std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool replaced = false;
      for (const auto& [entity, character] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          decoded.push_back(character);
          // The loop's own ++i takes the last step: "&lt;" advances by 3 here and by 1 there.
          i += entity.size() - 1;
          replaced = true;
          break;
        }
      }
      if (replaced) {
        continue;
      }
    }
    // An ampersand that starts none of the five entities is copied as it stands, so "&#233;" stays
    // unchanged.
    decoded.push_back(text[i]);
  }
  return decoded;
}

// The text of the first <tag> element without a language attribute.
std::optional<std::string> XmlElementText(std::string_view xml, std::string_view tag) {
  std::string open("<");
  open.append(tag);
  std::string closing("</");
  closing.append(tag);
  std::size_t at = 0;
  while ((at = xml.find(open, at)) != std::string_view::npos) {
    const std::size_t after = at + open.size();
    const std::size_t close = xml.find('>', after);
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view attributes = xml.substr(after, close - after);
    // The opening text lacks its ">", so a longer tag such as "<names>" is found too and has to be
    // turned away here.
    const bool same_tag = after < xml.size() && (xml[after] == '>' || xml[after] == ' ');
    if (same_tag && attributes.find("xml:lang") == std::string_view::npos &&
        !attributes.ends_with("/")) {
      const std::size_t end = xml.find(closing, close);
      if (end == std::string_view::npos) {
        return std::nullopt;
      }
      return DecodeXmlEntities(Trim(xml.substr(close + 1, end - close - 1)));
    }
    at = after;
  }
  return std::nullopt;
}

// The version attribute of the first <release> element (the newest release).
std::optional<std::string> FirstReleaseVersion(std::string_view xml) {
  // The trailing space keeps the enclosing "<releases>" from matching.
  const std::size_t release = xml.find("<release ");
  if (release == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t close = xml.find('>', release);
  const std::string_view tag = xml.substr(
      release, close == std::string_view::npos ? std::string_view::npos : close - release);
  // Offsets count the 9 characters of " version=" and the quote. In <release version="1.2"> at is
  // 8, the quote stands at 17, the value starts at 18 and ends at 21, giving 3 characters.
  const std::size_t at = tag.find(" version=");
  if (at == std::string_view::npos || at + 10 > tag.size()) {
    return std::nullopt;
  }
  const char quote = tag[at + 9];
  const std::size_t end = tag.find(quote, at + 10);
  if ((quote != '"' && quote != '\'') || end == std::string_view::npos) {
    return std::nullopt;
  }
  return DecodeXmlEntities(tag.substr(at + 10, end - at - 10));
}

}  // namespace

AppStreamInfo ParseAppStreamMetainfo(std::string_view xml) {
  AppStreamInfo info;
  info.name = XmlElementText(xml, "name");
  info.version = FirstReleaseVersion(xml);
  info.developer = XmlElementText(xml, "developer_name");
  if (!info.developer) {
    // Searching from the developer element on passes over an application <name> that stands before
    // it.
    const std::size_t developer = xml.find("<developer");
    if (developer != std::string_view::npos) {
      info.developer = XmlElementText(xml.substr(developer), "name");
    }
  }
  return info;
}

}  // namespace orx::linux_impl
