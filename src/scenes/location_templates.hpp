#pragma once

namespace quill {

class LocationAPI;

// The marks and pointers that the pictures of a level show, as the game screen's hub holds
// them: the found mark, the hint pointer, the two tutorial tap pointers, the tutorial zoom
// pointer and the miss effect's penalty label.
void SetLocationTemplates(LocationAPI& hub);

}  // namespace quill
