// A named, reference-counted triangle mesh: vertices and faces, compiled into vertex buffers for drawing.
#pragma once

#include <morvex/BoundedObject.h>
#include <morvex/Face.h>
#include <morvex/FaceIterator.h>
#include <morvex/RCObject.h>
#include <morvex/Vertex.h>
#include <morvex/VertexBuffer.h>
#include <morvex/VertexIterator.h>

#include <string>
#include <vector>

namespace morvex {

class Archive;
class IRenderer;

class Mesh : public RCObject {
 public:
  Mesh();
  // Copies name, vertices, faces and the serialisable flag; the copy makes its own buffers.
  Mesh(const Mesh&);
  Mesh& operator=(const Mesh&);
  ~Mesh() override;

  virtual void SetName(const std::string&);
  virtual const std::string& GetName() const;
  // Either makes IsCompiled() false.
  virtual void Attach(const Vertex&);
  virtual void Attach(const Face&);
  // Lays the data out in memory buffers and computes the bounds. isStatic picks static or dynamic
  // renderer buffers; makeRendererBuffers makes them now through the SDK's renderer, else the
  // first Render makes them. A face naming a vertex the mesh does not have throws.
  virtual void Compile(bool isStatic, bool makeRendererBuffers);
  virtual bool IsCompiled() const;
  // Both work before Compile; they read the memory layout, rebuilt after any change.
  virtual VertexIterator GetVertexIterator() const;
  virtual FaceIterator GetFaceIterator() const;
  // The box of the positions and the sphere around its centre enclosing them.
  virtual BoundedObject& GetBoundedObject();
  virtual void SetIsSerializable(bool);
  virtual bool GetIsSerializable() const;
  // Name, vertices, faces.
  virtual void Serialize(Archive&);
  // Draws through buffers made by this renderer (made or remade when missing, stale or another
  // renderer's); a mesh without vertices or faces draws nothing.
  virtual void Render(IRenderer&);
  virtual void Bind();
  virtual void Unbind();
  // Issues the index draw only, for meshes already bound.
  virtual void RenderInstance(IRenderer&);

  // Segment from -> to against every face; on a hit, the point nearest to from. A miss leaves hit untouched.
  bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit);
  int GetVertexCount() const;
  int GetFaceCount() const;
  // Drops vertices and faces.
  void Clear();
  // Every live mesh drops the buffers this renderer made for it, so none outlives the renderer
  // (or its module); the SDK calls it when its renderer changes. A later Render makes new ones.
  static void ReleaseRendererBuffers(const IRenderer&);

  const std::vector<Vertex>& GetVertices() const { return vertices_; }
  const std::vector<Face>& GetFaces() const { return faces_; }
  // Goes up with every change of the vertices or faces, so a copy of them
  // made at one count is current while the count stays.
  unsigned long long GetChangeCount() const { return changes_; }

 private:
  void Changed();
  void CheckFaces() const;
  void LayOut() const;
  void UpdateBounds();
  void MakeRendererBuffers(IRenderer&);
  void DropRendererBuffers();

  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<Face> faces_;
  bool serializable_ = true;
  unsigned long long changes_ = 0;
  bool compiled_ = false;
  bool static_ = true;

  // Fresh buffers on every layout, so iterators holding the old ones keep reading what they saw.
  mutable bool laidOut_ = false;
  mutable RCPtr<MemoryVertexBuffer> attributes_;
  mutable RCPtr<MemoryVertexBuffer> indices_;

  bool boundsValid_ = false;
  BoundedObject bounds_;

  IRenderer* bufferRenderer_ = nullptr;
  RCPtr<VertexBuffer> rendererAttributes_;
  RCPtr<VertexBuffer> rendererIndices_;
};

}  // namespace morvex
