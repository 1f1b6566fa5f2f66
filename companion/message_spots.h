// Messages told beside what they are about: each line of a window holds the messages about the
// fields it serves, in their order, and hides when there are none; what no line serves is handed
// back, for a line of its own. About is a calculation's name for what a message is about (the
// chemistry's FieldRef), compared with ==.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "companion/message_line.h"
#include "toolkit/utf8.h"

namespace hopvale {

template <typename About>
class MessageSpots {
 public:
  // A message's words on its line; an empty function gives the text alone.
  using Naming = std::function<QString(const About& about, const QString& text)>;

  // line tells the messages about each of abouts; heading, when given, starts its text. Never
  // fails.
  void Add(std::vector<About> abouts, MessageLine* line, Naming naming = {}, QString heading = {}) {
    spots_.push_back({std::move(abouts), line, std::move(naming), std::move(heading)});
  }

  // Each line shows its messages (or hides); returns the messages no line holds, in their order.
  // Throws only std::bad_alloc.
  template <typename Message>
  std::vector<const Message*> Show(const std::vector<Message>& messages) const {
    std::vector<bool> told(messages.size(), false);
    for (const Spot& spot : spots_) {
      QStringList lines;
      for (const About& about : spot.abouts) {
        for (std::size_t m = 0; m < messages.size(); ++m) {
          if (told[m] || !(messages[m].about == about)) continue;
          told[m] = true;
          const QString text = Utf8(messages[m].text);
          lines.append(spot.naming ? spot.naming(about, text) : text);
        }
      }
      spot.line->Show(lines.isEmpty() ? QString() : spot.heading + lines.join(u'\n'));
    }
    std::vector<const Message*> rest;
    for (std::size_t m = 0; m < messages.size(); ++m) {
      if (!told[m]) rest.push_back(&messages[m]);
    }
    return rest;
  }

 private:
  struct Spot {
    std::vector<About> abouts;
    MessageLine* line;
    Naming naming;
    QString heading;
  };
  std::vector<Spot> spots_;
};

}  // namespace hopvale
