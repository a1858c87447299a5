// One member of a crowd: its steering settings and where it is going. The
// crowd moves it; it draws as a ring of its radius with a line of its height.
#pragma once

#include <ext_Pathfinding/PathfindingExport.h>

#include <morvex/PrefabricatedScene.h>

#include <recastnavigation/DetourCrowd.h>

#include <string>

namespace morvex {

class Material;
class NavMeshCrowd;

class MORVEX_PATHFINDING_API NavMeshAgent : public PrefabricatedScene {
 public:
  explicit NavMeshAgent(AbstractSceneItemFactory&);
  // Leaves its crowd's steering (the crowd's list drops it as it dies).
  ~NavMeshAgent() override;

  void SetScene(const std::string&) override;
  const std::string& GetScene() const override;
  void SetSceneRoot(const std::string&) override;
  const std::string& GetSceneRoot() const override;

  void SetCrowd(NavMeshCrowd*);  // = SetCrowd(crowd, true)
  // addToCrowd: leave the present crowd and join the new one (null: join
  // none); false only records the crowd, for the crowd's own use.
  void SetCrowd(NavMeshCrowd* crowd, bool addToCrowd);
  NavMeshCrowd* GetCrowd() const;  // not counted

  void SetMaxAcceleration(float);
  float GetMaxAcceleration() const;
  void SetRadius(float);
  float GetRadius() const;
  void SetMaxSpeed(float);
  float GetMaxSpeed() const;
  void SetPathOptimisationRangeFactor(float);
  float GetPathOptimisationRangeFactor() const;
  void SetCollisionQueryRangeFactor(float);
  float GetCollisionQueryRangeFactor();
  void SetSeparationWeight(float);
  float GetSeparationWeight() const;
  void SetAvoidanceQuality(float);
  float GetAvoidanceQuality() const;
  void SetAnticipateTurns(bool);
  bool GetAnticipateTurns() const;
  void SetOptimiseVision(bool);
  bool GetOptimiseVision() const;
  void SetOptimiseTopology(bool);
  bool GetOptimiseTopology() const;
  void SetAvoidObstacles(bool);
  bool GetAvoidObstacles() const;
  void SetSeparation(bool);
  bool GetSeparation() const;
  void SetStartPoint(const Vector3&);
  const Vector3& GetStartPoint() const;
  void SetEndPoint(const Vector3&);
  const Vector3& GetEndPoint() const;
  void SetRenderTime(double);
  double GetRenderTime() const;

  void SetMaterial(Material*) override;
  Material* GetMaterial() const override;
  // The settings above as DetourCrowd takes them: the range factors times
  // the radius, the avoidance quality as the avoidance type (0 to 3), the
  // five flags as DT_CROWD_* bits.
  dtCrowdAgentParams& GetParameters();

  bool OnSceneLoaded(SceneSerialiser&) override;
  // Records the time, then draws as a pickable.
  void Render(double time, IRenderer&) override;
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  void ResetRendererState(IRenderer&) override;
  // The prefabricated scene's record, then the settings and points.
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

 private:
  NavMeshCrowd* crowd_ = nullptr;
  float maxAcceleration_ = 8.0f, radius_ = 0.6f, maxSpeed_ = 3.5f, pathOptimisationRangeFactor_ = 30.0f,
        collisionQueryRangeFactor_ = 12.0f, separationWeight_ = 2.0f, avoidanceQuality_ = 3.0f;
  bool anticipateTurns_ = true, optimiseVision_ = true, optimiseTopology_ = true, avoidObstacles_ = true,
       separation_ = false;
  Vector3 startPoint_, endPoint_;
  double renderTime_ = 0.0;
  dtCrowdAgentParams parameters_;
};

MORVEX_PATHFINDING_API NavMeshAgent* CastSceneItemToNavMeshAgent(SceneItem*);

}  // namespace morvex
