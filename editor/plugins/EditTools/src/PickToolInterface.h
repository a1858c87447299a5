// The marker by which the editor finds the pick tool among the tools.
#pragma once

class PickToolInterface {
 public:
  virtual ~PickToolInterface() = default;
};
