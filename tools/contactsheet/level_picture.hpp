#pragma once

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

// One layered level picture, read for review: the document as authored, the same document with
// every item group taken out, and the ink box of each item.
class LevelPicture {
 public:
  struct Item {
    std::string Id;
    int Difficulty = 0;
    // The box of the pixels the group paints (its mask layer left out), in document pixels.
    double X = 0, Y = 0, Width = 0, Height = 0;
  };

  LevelPicture();
  ~LevelPicture();
  LevelPicture(LevelPicture&&) noexcept;
  LevelPicture& operator=(LevelPicture&&) noexcept;

  // On failure returns false with a one-line reason in `error`.
  bool Load(const std::string& path, std::string* error);

  const std::string& Name() const { return Name_; }
  double Width() const { return Width_; }
  double Height() const { return Height_; }
  const std::vector<Item>& Items() const { return Items_; }

  // Draws the picture scaled into the rectangle; `withItems` false leaves the items out.
  bool Draw(cairo_t* cr, double x, double y, double width, double height, bool withItems,
            std::string* error) const;

 private:
  struct Handles;

  std::string Name_;
  double Width_ = 0, Height_ = 0;
  std::vector<Item> Items_;
  std::unique_ptr<Handles> Handles_;
};
