// The story the text calls without a box argument work on, and a box's composed lines as the host's composer
// gives them (host/groups/getsettext_group.cpp).
#pragma once

#include "host/compose/composer.h"
#include "host/model/model.h"

namespace host {

// The story of the current layout's current item; null when it has none.
model::Story* CurrentStory();
// The box's composed lines, laid in the text frames of its chain; null for a box without text.
const compose::BoxLines* ComposedLinesOf(model::BoxId box);

}  // namespace host
