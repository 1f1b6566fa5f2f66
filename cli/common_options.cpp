#include "cli/common_options.h"

#include <algorithm>

#include "cli/field_texts.h"

namespace hopvale::cli {

bool CommonOptions::AnyVolumeGiven() const {
  return std::any_of(volumes.begin(), volumes.end(),
                     [](const std::optional<std::string>& text) { return text.has_value(); });
}

VolumeTexts::VolumeTexts(const CommonOptions& options) {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    texts_[i] =
        options.volumes[i] ? *options.volumes[i] : DefaultText(kInputFields[i], options.units);
    views_[i] = texts_[i];
  }
}

}  // namespace hopvale::cli
