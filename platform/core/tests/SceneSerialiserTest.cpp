// Whole scenes through the archive: a saved scene loads into a fresh SDK with
// its tree, names, ids and references, saves again byte for byte, and every
// truncated or corrupt scene is rejected with its message and leaves no item
// behind.
#include "ItemTestKit.h"

#include <morvex/Exception.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace morvex;
using namespace itemkit;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const Buffer& buffer) {
  const unsigned char* data = buffer.GetData();
  return data == nullptr ? Bytes() : Bytes(data, data + buffer.Size());
}

Bytes SaveScene(const SceneItem& root) {
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  Archive archive(buffer);
  SceneSerialiser().SaveScene(root, archive);
  return BytesOf(buffer);
}

SceneItem* LoadScene(const Bytes& bytes, SceneSerialiser& serialiser, size_t length) {
  Buffer buffer(bytes.data(), static_cast<int>(length));
  Archive archive(buffer);
  return serialiser.LoadScene(archive);
}

Bytes Written(const std::function<void(Archive&)>& write) {
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  Archive archive(buffer);
  write(archive);
  return BytesOf(buffer);
}

void Header(Archive& a, int32_t type, const std::string& clsid) {
  a.WriteInt32(type);
  a.WriteString(clsid);
}

// Versions 1 and 3, then id, name, flags and component count.
void Base(Archive& a, int32_t id, const std::string& name, uint8_t flags, int32_t components) {
  a.WriteInt32(1);
  a.WriteInt32(3);
  a.WriteInt32(id);
  a.WriteString(name);
  a.WriteByte(flags);
  a.WriteInt32(components);
}

void LeafRecord(Archive& a, int32_t id, const std::string& name) {
  Header(a, 14, kLeafClsid);
  Base(a, id, name, 2, 0);
  a.WriteFloat(1.0f);
  a.WriteString("label");
  a.WriteInt32(0);
}

void Pad(Archive& a, int count) {
  for (int i = 0; i < count; ++i) a.WriteByte(0);
}

class SceneSerialiserTest : public ItemTest {
 protected:
  // Root { A (embeds E, refers to C), Sub { B, C }, G (a Group), a stock leaf }
  Node* BuildScene() {
    Node* root = NewNode("Root");
    root->AddRef();
    Leaf* a = NewLeaf("A");
    a->weight = 1.5f;
    a->label = "alpha";
    a->SetShouldSerializeEmbeddedItems(true);
    a->AddEmbeddedItem(*NewLeaf("E"));
    Node* sub = NewNode("Sub");
    Leaf* c = NewLeaf("C");
    c->weight = -2.0f;
    a->target = c;
    Leaf* stock = NewLeaf("Stock");
    stock->SetIsStockObject(true);
    root->InsertChildAtIndex(*a, -1);
    root->InsertChildAtIndex(*sub, -1);
    sub->InsertChildAtIndex(*NewLeaf("B"), -1);
    sub->InsertChildAtIndex(*c, -1);
    root->InsertChildAtIndex(*SDK::GetInstance().CreateSceneItem(SceneItemType::Group, "G", ""), -1);
    root->InsertChildAtIndex(*stock, -1);
    return root;
  }
};

TEST_F(SceneSerialiserTest, SceneLoadsIntoAFreshSdkAndSavesAgainByteForByte) {
  Node* original = BuildScene();
  const int idA = original->Find("A", false)->GetId();
  const int idC = original->Find("C", true)->GetId();
  const Bytes saved = SaveScene(*original);
  original->Release();
  ASSERT_EQ(LiveItems(), liveAtStart);

  ResetSdk();
  SceneSerialiser serialiser;
  SceneItem* root = LoadScene(saved, serialiser, saved.size());
  ASSERT_NE(root, nullptr);
  root->AddRef();
  EXPECT_EQ(root->GetCLSID(), kNodeClsid);
  EXPECT_EQ(root->GetInstanceName(), "Root");
  ASSERT_EQ(root->GetChildCount(), 3);  // the stock leaf is not saved

  auto* a = dynamic_cast<Leaf*>(root->GetChildAtIndex(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetInstanceName(), "A");
  EXPECT_EQ(a->GetId(), idA);
  EXPECT_EQ(a->GetVersion(), 3);
  EXPECT_EQ(a->GetFrameworkVersion(), 1);
  EXPECT_EQ(a->weight, 1.5f);
  EXPECT_EQ(a->label, "alpha");
  ASSERT_EQ(a->GetEmbeddedItemCount(), 1);
  EXPECT_EQ(a->GetEmbeddedItemAtIndex(0)->GetInstanceName(), "E");
  EXPECT_EQ(a->GetEmbeddedItemAtIndex(0)->GetEmbeddedParent(), a);

  SceneItem* sub = root->GetChildAtIndex(1);
  ASSERT_EQ(sub->GetChildCount(), 2);
  EXPECT_EQ(sub->GetChildAtIndex(0)->GetInstanceName(), "B");
  auto* c = dynamic_cast<Leaf*>(sub->GetChildAtIndex(1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetId(), idC);
  EXPECT_EQ(c->weight, -2.0f);
  // C is loaded after A: the reference is resolved only once every item is there.
  EXPECT_EQ(a->target, c);
  EXPECT_EQ(serialiser.GetSceneItemById(idC), c);
  EXPECT_EQ(serialiser.GetSceneItemById(0), nullptr);

  Group* g = CastSceneItemToGroup(root->GetChildAtIndex(2));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetInstanceName(), "G");
  EXPECT_EQ(CastSceneItemToGroup(a), nullptr);

  std::vector<std::string> order;
  for (SceneItem* item : serialiser.GetLoadedItems()) order.push_back(item->GetInstanceName());
  EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "E", "Sub", "B", "C", "G"}));

  EXPECT_EQ(SaveScene(*root), saved);

  // Ids made after a load never collide with the adopted ones.
  Leaf* fresh = NewLeaf("fresh");
  EXPECT_GT(fresh->GetId(), idC);
  delete fresh;

  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(SceneSerialiserTest, EveryTruncationIsRejectedAndLeavesNoItemBehind) {
  Node* original = BuildScene();
  const Bytes saved = SaveScene(*original);
  original->Release();
  for (size_t length = 0; length < saved.size(); ++length) {
    SceneSerialiser serialiser;
    EXPECT_THROW(LoadScene(saved, serialiser, length), Exception) << "length " << length;
    EXPECT_EQ(LiveItems(), liveAtStart) << "length " << length;
    EXPECT_TRUE(serialiser.GetLoadedItems().empty());
  }
}

TEST_F(SceneSerialiserTest, CorruptScenesAreRejectedWithTheirMessage) {
  const std::string leafDescription = "item 7 (type 14, CLSID \"" + kLeafClsid + "\")";
  struct Case {
    const char* what;
    std::function<void(Archive&)> write;
    std::string message;
  };
  // Offsets: version 8, header 4 + 4 + 38, versions and id 12, name "R" 5, flags 1, components 4.
  const std::vector<Case> cases = {
      {"unknown type code",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 99, "{NOPE}");
         Pad(a, 40);
       },
       "SceneItem::Unserialize: no factory for item type 99 with CLSID \"{NOPE}\""},
      {"CLSID differing in case",
       [](Archive& a) {
         a.WriteVersion();
         std::string lower = kLeafClsid;
         for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
         Header(a, 14, lower);
         Pad(a, 40);
       },
       "SceneItem::Unserialize: no factory for item type 14 with CLSID \"{7d1e3c2a-0b4f-4e55-9a61-1c2d3e4f5a01}\""},
      {"id 0",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 0, "R", 2, 0);
         Pad(a, 12);
       },
       "SceneItem: invalid id 0 in a record of type 14, CLSID \"" + kLeafClsid + "\""},
      {"id INT_MAX, which the core never hands out",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 0x7fffffff, "R", 2, 0);
         Pad(a, 12);
       },
       "SceneItem: invalid id 2147483647 in a record of type 14, CLSID \"" + kLeafClsid + "\""},
      {"negative id",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, -5, "R", 2, 0);
         Pad(a, 12);
       },
       "SceneItem: invalid id -5 in a record of type 14, CLSID \"" + kLeafClsid + "\""},
      {"nodes nested one level deeper than the limit",
       [](Archive& a) {
         a.WriteVersion();
         for (int depth = 1; depth <= SceneItem::MaxNestingDepth + 1; ++depth) {
           Header(a, 14, kNodeClsid);
           Base(a, depth, "", 2, 0);
           a.WriteInt32(1);
         }
         Pad(a, 200);
       },
       "SceneItem: cannot load items nested deeper than 512 levels"},
      {"unknown flag bits",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 7, "R", 0x12, 0);
         Pad(a, 12);
       },
       "SceneItem: unknown flag bits 16 in the record of " + leafDescription},
      {"component of no known factory",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 7, "R", 2, 2);
         Pad(a, 40);
       },
       "AbstractComponent::Unserialize: no component factory with CLSID \"\" for item 7"},
      {"negative embedded count",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 7, "R", 2 | 8, 0);
         a.WriteInt32(-3);
         Pad(a, 12);
       },
       "Archive: negative embedded item count -3 at offset 76"},
      {"negative child count",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kNodeClsid);
         Base(a, 7, "R", 2, 0);
         a.WriteInt32(-1);
       },
       "Archive: negative child item count -1 at offset 76"},
      {"child count beyond the data",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kNodeClsid);
         Base(a, 7, "R", 2, 0);
         a.WriteInt32(5);
         Pad(a, 10);
       },
       "Archive: child item count 5 at offset 76 exceeds the 10 bytes left"},
      {"truncated field of a leaf",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kLeafClsid);
         Base(a, 7, "R", 2, 0);
         Pad(a, 2);
       },
       "Archive: unexpected end of data reading a 32-bit value: 4 bytes needed at offset 76, 2 left"},
      {"unknown child after a good one",
       [](Archive& a) {
         a.WriteVersion();
         Header(a, 14, kNodeClsid);
         Base(a, 7, "R", 2, 0);
         a.WriteInt32(2);
         LeafRecord(a, 8, "good");
         Header(a, 14, "{GONE}");
         Pad(a, 30);
       },
       "SceneItem::Unserialize: no factory for item type 14 with CLSID \"{GONE}\""},
      {"unsupported version",
       [](Archive& a) {
         a.WriteInt32(2);
         a.WriteInt32(0);
         LeafRecord(a, 7, "R");
         a.WriteInt32(0);
       },
       "SceneSerialiser: unsupported scene version 2.0"},
      {"system nobody knows",
       [](Archive& a) {
         a.WriteVersion();
         LeafRecord(a, 7, "R");
         a.WriteInt32(1);
         a.WriteString("{SYS}");
       },
       "SceneSerialiser: no system with CLSID \"{SYS}\" to read its record"},
  };
  for (const Case& c : cases) {
    const Bytes bytes = Written(c.write);
    SceneSerialiser serialiser;
    try {
      LoadScene(bytes, serialiser, bytes.size());
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(), c.message) << c.what;
    }
    EXPECT_EQ(LiveItems(), liveAtStart) << c.what;
    EXPECT_TRUE(serialiser.GetLoadedItems().empty()) << c.what;
  }
}

// The largest id the core hands out loads; making an item after it is a
// clear error, never an overflowing counter. In a child process: the
// counter stays spent.
TEST_F(SceneSerialiserTest, AfterTheLargestIdNoItemIsMadeAndTheCounterDoesNotOverflow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const Bytes bytes = Written([](Archive& a) {
          a.WriteVersion();
          LeafRecord(a, 0x7ffffffe, "last");
          a.WriteInt32(0);
        });
        SceneSerialiser serialiser;
        SceneItem* loaded = LoadScene(bytes, serialiser, bytes.size());
        if (loaded == nullptr || loaded->GetId() != SceneItem::MaxId) std::exit(2);
        for (int attempt = 0; attempt < 2; ++attempt) {
          try {
            NewLeaf("next");
            std::exit(3);
          } catch (const Exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
          }
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "SceneItem: no item ids left; the largest, 2147483646, is taken\n"
      "SceneItem: no item ids left; the largest, 2147483646, is taken");
}

TEST_F(SceneSerialiserTest, AFailureWhileResolvingReferencesLeavesNoItemBehind) {
  Node* original = BuildScene();
  static_cast<Leaf*>(original->Find("C", true))->label = kRefusingLabel;
  const Bytes saved = SaveScene(*original);
  original->Release();
  SceneSerialiser serialiser;
  try {
    LoadScene(saved, serialiser, saved.size());
    ADD_FAILURE() << "loaded";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage(), "refused to resolve");
  }
  EXPECT_EQ(LiveItems(), liveAtStart);
  EXPECT_TRUE(serialiser.GetLoadedItems().empty());
}

TEST_F(SceneSerialiserTest, AnOwnerLoadsAnInlineRecordByDroppingTheHeader) {
  Leaf* source = NewLeaf("inline");
  source->weight = 4.0f;
  source->label = "owned";
  const Bytes bytes = Written([&](Archive& a) { source->Serialize(a); });
  const int savedId = source->GetId();
  delete source;

  Leaf* target = NewLeaf("");
  Buffer buffer(bytes.data(), static_cast<int>(bytes.size()));
  Archive in(buffer);
  int32_t type = 0;
  std::string clsid;
  in.ReadInt32(type);
  in.ReadString(clsid);
  EXPECT_EQ(type, 14);
  EXPECT_EQ(clsid, kLeafClsid);
  target->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_EQ(target->GetInstanceName(), "inline");
  EXPECT_EQ(target->GetId(), savedId);
  EXPECT_EQ(target->weight, 4.0f);
  EXPECT_EQ(target->label, "owned");
  delete target;
}

TEST_F(SceneSerialiserTest, SdkFileRoundTripUsesTheSameRecords) {
  Node* original = BuildScene();
  const Bytes saved = SaveScene(*original);
  const std::string path = ::testing::TempDir() + "morvex_scene_" + std::to_string(original->GetId()) + ".bin";
  ASSERT_TRUE(SDK::GetInstance().Save(*original, path));
  original->Release();

  File file(path);
  ASSERT_TRUE(file.Open(IODevice::ReadOnly));
  EXPECT_EQ(BytesOf(file), saved);
  file.Close();

  ResetSdk();
  SceneItem* loaded = SDK::GetInstance().Load(path);
  ASSERT_NE(loaded, nullptr);
  loaded->AddRef();
  EXPECT_EQ(SaveScene(*loaded), saved);
  loaded->Release();
  std::remove(path.c_str());
  EXPECT_EQ(LiveItems(), liveAtStart);
}

}  // namespace
