// What the inventory collection needs from whoever runs it: to be told which step has
// begun, to be asked whether a stop was requested, and to wait between steps. How a
// step is shown (its status text, the progress, a report line) and how long a wait
// really takes are the host's to decide; the collection only names the step and the
// wait it wants.
#ifndef ORX_INVENTORY_COLLECTION_HOST_H
#define ORX_INVENTORY_COLLECTION_HOST_H

namespace orx {

// The collection's steps in the order it runs them; kCompleted is announced once all
// data is in.
enum class CollectionStep {
  kSystem,
  kBios,
  kOs,
  kCpu,
  kHardDisk,
  kLogicalDisk,
  kRam,
  kKeyboard,
  kHotfix,
  kInstalledSoftware,
  kCompleted,
};

class CollectionHost {
 public:
  virtual ~CollectionHost() = default;
  virtual void AnnounceStep(CollectionStep step) = 0;
  // Asked between steps, never during one: a step in progress always finishes.
  [[nodiscard]] virtual bool StopWasRequested() const = 0;
  virtual void Pause(int milliseconds) const = 0;
};

}  // namespace orx

#endif  // ORX_INVENTORY_COLLECTION_HOST_H
