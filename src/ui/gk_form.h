// The base of every game window. Grown as the widget toolkit is built.
#pragma once

class Tgk_Form {
 public:
  virtual ~Tgk_Form() = default;
};
