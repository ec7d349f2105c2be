// PLACEHOLDER: replaced by the badge drawing.
#include "update/update_badge.h"

namespace vantor::update {

void drawUpdateBadge(platform::Canvas&, float, float, float, float, UpdateState,
                     std::string_view, bool) {}

} // namespace vantor::update
