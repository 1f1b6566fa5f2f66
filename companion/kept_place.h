// A companion window's place on the desktop, kept from one run to the next with its fields:
// where it was, how large, and whether it was open when the program ended. At its first show it
// goes back there (on the screen it lies most on, wholly inside it) or, where nothing usable is
// kept, beside the window that owns it (companion_place.h).
#pragma once

#include <QObject>
#include <QRect>
#include <optional>
#include <string_view>

class QWidget;

namespace hopvale {

class CompanionWindow;
class StoredText;

// The value names beside the window's fields, under its own key: the outer rectangle's corner
// and size, in device-independent pixels, and "1" while the window is open ("0" once closed).
inline constexpr std::string_view kKeptLeft = "Left";
inline constexpr std::string_view kKeptTop = "Top";
inline constexpr std::string_view kKeptWidth = "Width";
inline constexpr std::string_view kKeptHeight = "Height";
inline constexpr std::string_view kKeptOpen = "Open";

// Whether the companion whose values live under key (below the settings root) was open when
// the program last ended; false when the store holds nothing usable or cannot be read.
bool KeptOpen(std::string_view key);

class KeptPlace : public QObject {
  Q_OBJECT

 public:
  // Binds the place's values in window's settings and follows the window's moves, sizes, shows
  // and closes from now on. Never fails.
  explicit KeptPlace(CompanionWindow& window);

  // Places the window for its first show, sized as it is now: where it was kept, else beside
  // its owner (on the screen as it is, when the owner is not shown). Never fails.
  void Place();

  // The kept outer rectangle, when the values read are four whole numbers making a rectangle.
  std::optional<QRect> Kept() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Keep();

  CompanionWindow& window_;
  StoredText* left_;
  StoredText* top_;
  StoredText* width_;
  StoredText* height_;
  StoredText* open_;
  bool placed_ = false;  // placed for the first show: what the store held is used
};

}  // namespace hopvale
