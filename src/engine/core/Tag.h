#pragma once
// A GameObject's tag: reads and compares like a string; assigning it tells the
// object's scene, whose tag index serves FindWithTag without a scan.
//
//   go->tag = "Player";   if (go->tag == "Player") ...   std::string t = go->tag;

#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {

class GameObject;

class Tag {
 public:
  Tag& operator=(std::string_view t);
  Tag& operator=(const Tag& o) { return *this = std::string_view(o.value_); }
  Tag(const Tag&) = delete;

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }
  operator std::string_view() const { return value_; }
  const char* c_str() const { return value_.c_str(); }
  bool empty() const { return value_.empty(); }
  std::size_t size() const { return value_.size(); }

  friend bool operator==(const Tag& a, const Tag& b) { return a.value_ == b.value_; }
  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
  friend std::string operator+(const Tag& a, std::string_view b) { return a.value_ + std::string(b); }
  friend std::string operator+(std::string_view a, const Tag& b) { return std::string(a) + b.value_; }
  friend std::ostream& operator<<(std::ostream& os, const Tag& t);

 private:
  friend class GameObject;
  explicit Tag(GameObject& owner) : owner_(owner) {}

  GameObject& owner_;
  std::string value_ = "Untagged";
};

}  // namespace eng
