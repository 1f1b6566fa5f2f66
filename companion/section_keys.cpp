#include "companion/section_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace hopvale {

namespace {

bool TakesTab(const QWidget& window, const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isEnabled() &&
         widget.isVisibleTo(&window);
}

// The window's widgets in Tab's order, the window last.
std::vector<QWidget*> Chain(QWidget& window) {
  std::vector<QWidget*> chain;
  for (QWidget* at = window.nextInFocusChain(); at != nullptr && at != &window;
       at = at->nextInFocusChain()) {
    chain.push_back(at);
  }
  chain.push_back(&window);
  return chain;
}

}  // namespace

SectionKeys::SectionKeys(QWidget& window) : QObject(&window), window_(window) {
  auto* next = new QShortcut(QKeySequence(Qt::Key_F6), &window);
  auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &window);
  next->setContext(Qt::WindowShortcut);
  previous->setContext(Qt::WindowShortcut);
  connect(next, &QShortcut::activated, this, [this] { Move(true); });
  connect(previous, &QShortcut::activated, this, [this] { Move(false); });
}

void SectionKeys::Add(std::vector<QWidget*> widgets) {
  sections_.push_back(std::move(widgets));
}

void SectionKeys::Move(bool forward) {
  const std::vector<QWidget*> chain = Chain(window_);
  // Each section's first widget reached with Tab, by its place in the chain.
  std::vector<std::size_t> starts;
  for (const std::vector<QWidget*>& section : sections_) {
    for (std::size_t at = 0; at < chain.size(); ++at) {
      QWidget* widget = chain[at];
      const bool inside = std::any_of(section.begin(), section.end(), [&](QWidget* part) {
        return part != nullptr && (part == widget || part->isAncestorOf(widget));
      });
      if (inside && TakesTab(window_, *widget)) {
        starts.push_back(at);
        break;
      }
    }
  }
  if (starts.empty()) return;
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  // Where the focus is: a table's editor stands for its table, whose place in the chain it does
  // not have (an editor opened later is put at the chain's end).
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* up = focus; up != nullptr && up != &window_; up = up->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(up)) focus = up;
  }
  const auto found = std::find(chain.begin(), chain.end(), focus);
  // The section the focus is in: the last that starts at or before it; none before the first.
  std::ptrdiff_t current = -1;
  if (found != chain.end()) {
    const auto place = static_cast<std::size_t>(found - chain.begin());
    current = std::upper_bound(starts.begin(), starts.end(), place) - starts.begin() - 1;
  }
  const auto count = static_cast<std::ptrdiff_t>(starts.size());
  const std::ptrdiff_t to =
      forward ? (current + 1) % count : (current <= 0 ? count - 1 : current - 1);
  chain[starts[static_cast<std::size_t>(to)]]->setFocus(Qt::TabFocusReason);
}

}  // namespace hopvale
