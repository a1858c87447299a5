// Agents steered by DetourCrowd over a tiled navigation mesh towards one
// target point. The crowd holds its agents as embedded items and draws them.
#pragma once

#include <ext_Pathfinding/PathfindingExport.h>

#include <morvex/SceneItem.h>
#include <morvex/Slot.h>

#include <string>
#include <vector>

class dtCrowd;

namespace morvex {

class Material;
class NavMeshAgent;
class TiledNavMesh;

class MORVEX_PATHFINDING_API NavMeshCrowd : public SceneItem {
 public:
  explicit NavMeshCrowd(AbstractSceneItemFactory&);
  // Lets go of its agents (they forget the crowd) and of its mesh.
  ~NavMeshCrowd() override;

  virtual void SetAgentScene(const std::string&);
  virtual const std::string& GetAgentScene() const;
  virtual void SetAgentSceneRoot(const std::string&);
  virtual const std::string& GetAgentSceneRoot() const;
  // Holds a reference; given to the agents CreateAgent makes.
  virtual void SetAgentMaterial(Material*);
  virtual Material* GetAgentMaterial() const;

  // Holds a reference. The agents keep their places on the new mesh.
  void SetNavMesh(TiledNavMesh*);
  TiledNavMesh* GetNavMesh() const;
  // The most agents the crowd steers (default 25); agents beyond it stay listed but stand still.
  void SetMaxAgents(int);
  int GetMaxAgents() const;
  // In the mesh's local space. Setting it sends every agent there.
  void SetTargetPoint(const Vector3&);
  const Vector3& GetTargetPoint() const;

  // Settings given to the agents CreateAgent makes.
  void SetAgentMaxAcceleration(float);
  float GetAgentMaxAcceleration() const;
  void SetAgentMaxSpeed(float);
  float GetAgentMaxSpeed() const;
  void SetAgentPathOptimisationRangeFactor(float);
  float GetAgentPathOptimisationRangeFactor() const;
  void SetAgentCollisionQueryRangeFactor(float);
  float GetAgentCollisionQueryRangeFactor();
  void SetAgentRadius(float);
  float GetAgentRadius() const;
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

  // A new agent on the polygon nearest the world point, with the crowd's
  // settings and agent material, listed in the crowd. Null when there is no
  // built mesh, no polygon near the point, the crowd is full, or no agent
  // factory is registered with the SDK.
  NavMeshAgent* CreateAgent(const Vector3& worldPoint);
  // Embeds the agent (a reference), takes it from any other crowd and starts
  // steering it from where it stands. An agent already here: nothing.
  void AddAgent(NavMeshAgent&);
  // release: drop the crowd's reference (false hands it to the caller);
  // clearCrowd: the agent forgets the crowd. An agent not here: nothing.
  void RemoveAgent(NavMeshAgent&, bool release, bool clearCrowd);
  void RemoveAgents();  // = RemoveAgents(true, true)
  void RemoveAgents(bool release, bool clearCrowd);
  // Starts steering again on the mesh as it is now.
  void Build();
  // Passes the agent's current settings on to the steering.
  void UpdateAgentParameters(NavMeshAgent&);
  // Takes the agent off the list without a release (it is being destroyed).
  void OnAgentAboutToBeDestroyed(SceneItem&);

  // Steps the crowd by the time since the previous frame (none on the first
  // frame after a build or load, at most a tenth of a second), moves the
  // agents to their world positions and draws them.
  void Render(double time, IRenderer&) override;
  void ResetRendererState(IRenderer&) override;
  bool OnSceneLoaded(SceneSerialiser&) override;
  // Agents join the crowd as by AddAgent; other items are embedded as usual.
  void AddEmbeddedItem(SceneItem&) override;
  void RemoveEmbeddedItem(SceneItem&) override;
  bool HasEmbeddedItems() const override;
  int GetEmbeddedItemCount() const override;
  SceneItem* GetEmbeddedItemAtIndex(int) const override;
  bool RendersEmbeddedItems() const override;  // true
  // The base record, the mesh's and material's ids, the settings, the target
  // and the agents' own records inline.
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

 private:
  friend class NavMeshAgent;
  // An agent that names this crowd without being listed: its name is cleared if the crowd dies first.
  void Remember(NavMeshAgent&);
  struct Member {
    NavMeshAgent* agent;
    int index;  // in the dtCrowd; -1 when not steered
  };
  struct AgentSettings {
    float maxAcceleration = 8.0f, maxSpeed = 3.5f, pathOptimisationRangeFactor = 30.0f,
          collisionQueryRangeFactor = 12.0f, radius = 0.6f, separationWeight = 2.0f, avoidanceQuality = 3.0f;
    bool anticipateTurns = true, optimiseVision = true, optimiseTopology = true, avoidObstacles = true,
         separation = false;
  };
  bool EnsureAttached();
  void Detach();
  void Steer(Member&);
  void RequestTarget(Member&);
  Member* Find(const SceneItem&);
  Vector3 ToLocal(const Vector3& world) const;

  TiledNavMesh* navMesh_ = nullptr;
  Material* agentMaterial_ = nullptr;
  std::string agentScene_, agentSceneRoot_;
  int maxAgents_ = 25;
  Vector3 targetPoint_;
  bool hasTarget_ = false;
  AgentSettings settings_;
  std::vector<Member> members_;
  // Agents taken off the list that still name this crowd.
  std::vector<NavMeshAgent*> naming_;
  dtCrowd* crowd_ = nullptr;
  unsigned attachedGeneration_ = 0;
  bool firstFrame_ = true;
  double lastTime_ = 0.0;
  int savedNavMeshId_ = 0, savedMaterialId_ = 0;
  // Connected to every agent's destruction notice, whatever the maps hold.
  TypedSceneItemSlot<SceneItem&> agentDestroyed_;
  // A mesh destroyed outside its reference count leaves the crowd without a mesh.
  void OnNavMeshAboutToBeDestroyed(SceneItem&);
  TypedSceneItemSlot<SceneItem&> navMeshDestroyed_;
};

MORVEX_PATHFINDING_API NavMeshCrowd* CastSceneItemToNavMeshCrowd(SceneItem*);

}  // namespace morvex
