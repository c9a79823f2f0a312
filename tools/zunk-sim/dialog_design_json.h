#pragma once

#include <string>

namespace zunk::sim {

// The settings dialog's design data as one JSON object: the inner area's place and size in
// twips, and each control's name, kind, place and size in twips of that area.
std::string DialogDesignJson();

}  // namespace zunk::sim
