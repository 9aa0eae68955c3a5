#pragma once

#include <initializer_list>

namespace quill {

class SceneObject;

// Makes the labels at these paths below root keep their widths whatever the language: each
// gets a TextAutoscale. A path with no label is skipped.
void FitLabelsToWidth(SceneObject* root, std::initializer_list<const char*> paths);

}  // namespace quill
