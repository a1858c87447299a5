// By-name property values: which property types each value type reaches,
// always through a checked cast. A null property takes and gives nothing.
#pragma once

#include <morvex/Property.h>
#include <morvex/Types.h>

namespace morvex {

class Mesh;
class PickableSceneItem;
class SceneItem;
class Transform;

namespace values {

bool GetValue(AbstractProperty*, bool&);
bool GetValue(AbstractProperty*, int&);
bool GetValue(AbstractProperty*, float&);
bool GetValue(AbstractProperty*, Matrix4&);
bool GetValue(AbstractProperty*, Quaternion&);
bool GetValue(AbstractProperty*, Transform&);
bool GetValue(AbstractProperty*, Vector2&);
bool GetValue(AbstractProperty*, Vector3&);
bool GetValue(AbstractProperty*, Vector4&);
bool GetValue(AbstractProperty*, tstring&);
bool GetValue(AbstractProperty*, SceneItem**);
bool GetValue(AbstractProperty*, PickableSceneItem**);
bool GetValue(AbstractProperty*, Mesh**);
bool SetValue(AbstractProperty*, bool);
bool SetValue(AbstractProperty*, int);
bool SetValue(AbstractProperty*, float);
bool SetValue(AbstractProperty*, const Matrix4&);
bool SetValue(AbstractProperty*, const Quaternion&);
bool SetValue(AbstractProperty*, const Transform&);
bool SetValue(AbstractProperty*, const Vector2&);
bool SetValue(AbstractProperty*, const Vector3&);
bool SetValue(AbstractProperty*, const Vector4&);
bool SetValue(AbstractProperty*, const tstring&);
bool SetValue(AbstractProperty*, SceneItem*);
bool SetValue(AbstractProperty*, PickableSceneItem*);
bool SetValue(AbstractProperty*, Mesh*);

}  // namespace values
}  // namespace morvex
