// The three boolean tools: Enter joins the picked items' meshes (union), or
// subtracts or intersects the two picked prefabricated meshes.
#pragma once

#include "BaseTool.h"

class UnionTool : public BaseTool {
 public:
  UnionTool();
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void OnKeyUp(morvex::Keyboard::Key key) override;
  bool IsCheckable() override;
  void Activate() override;
  void Deactivate() override;
  void OnKeyDown(morvex::Keyboard::Key key) override;
};

// Difference and intersection: two prefabricated meshes, joined by a separator in the result's name.
class PairTool : public BaseTool {
 public:
  PairTool(const QString& name, const QString& icon, const QString& help, const char* separator);
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void OnKeyUp(morvex::Keyboard::Key key) override;
  bool IsCheckable() override;
  void Activate() override;
  void Deactivate() override;
  void OnKeyDown(morvex::Keyboard::Key key) override;

 protected:
  virtual void Compute(const morvex::Mesh& a, const morvex::Mesh& b, morvex::Mesh& out, const morvex::Matrix4& wa,
                       const morvex::Matrix4& wb) = 0;

 private:
  const char* separator_;
};

class DifferenceTool : public PairTool {
 public:
  DifferenceTool();

 protected:
  void Compute(const morvex::Mesh& a, const morvex::Mesh& b, morvex::Mesh& out, const morvex::Matrix4& wa,
               const morvex::Matrix4& wb) override;
};

class IntersectionTool : public PairTool {
 public:
  IntersectionTool();

 protected:
  void Compute(const morvex::Mesh& a, const morvex::Mesh& b, morvex::Mesh& out, const morvex::Matrix4& wa,
               const morvex::Matrix4& wb) override;
};
