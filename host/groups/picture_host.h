// The host's view of a box's picture: its file, the facts read from that file (cached by path, size and time, so a
// tick that asks again reads nothing), its link status and the picture fields of its box record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "host/io/pictures/picture_facts.h"
#include "host/model/model.h"
#include "sdk/box_record.h"
#include "sdk/geometry.h"

namespace host {

// The picture file of an item as an absolute path; empty for none.
std::filesystem::path PictureFilePath(const model::Model& m, model::BoxId id);
// The file's modification time in POSIX seconds; none when there is no file.
std::optional<int64_t> FileModificationTime(const std::filesystem::path& path);
// The facts of the file; a missing or damaged file gives `readable` false.
const pictures::PictureFacts& CachedPictureFacts(const std::filesystem::path& path);
// How many times a file was read for its facts (for tests of the cache).
int PictureFactReads();

// True for a box or cell with picture content.
bool IsPictureItem(const model::Item& item);
// The link status (xtpicture 4322): 7 embedded, 1 missing, 2 modified, 0 otherwise (also with no disk file). The
// first ask of a linked picture records the file's time as the time it was imported.
int16_t PictureLinkStatus(model::Model& m, model::Item& item);
// The picture's size in points at 100 %: from the file's pixels and resolution (72 dpi when it names none); the
// box's own size for a picture without a readable file; none for a picture box without a picture.
std::optional<fixedpoint> PictureSizeAt100(const model::Model& m, const model::Item& item);
// Writes the picture rectangle (scaled), scales, angle, skew, offsets and print flag into a picture box's record.
void RenderPictureFields(const model::Model& m, const model::Item& item, BoxView& view);
// Takes a stored picture box record's print flag, angle, scales, skew and offsets into the item; the greek flag
// stays in the record's own bytes.
void ApplyPictureFields(model::Item& item, const BoxView& view);

}  // namespace host
