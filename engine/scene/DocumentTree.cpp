/*
 * Deep-copies document subtrees in two passes: the first duplicates nodes and values while
 * recording which copy stands for which source node, the second uses that record to redirect
 * references. Two passes are needed because a reference may name a node copied later, such as a
 * next sibling.
 */
#include "engine/scene/DocumentTree.h"

#include <unordered_map>

namespace engine {

DocValue DocValue::Clone() const {
    DocValue out;
    out.kind = kind;
    out.b = b;
    out.i = i;
    out.f = f;
    out.s = s;
    out.v = v;
    out.q = q;
    out.c = c;
    // The new DocRef still names the source's node; CloneTree retargets it afterwards.
    if (ref) out.ref = std::make_unique<DocRef>(*ref);
    out.items.reserve(items.size());
    for (const DocValue& item : items) out.items.push_back(item.Clone());
    out.fields.reserve(fields.size());
    for (const auto& [desc, value] : fields) out.fields.emplace_back(desc, value.Clone());
    return out;
}

namespace {

using NodeMap = std::unordered_map<const DocNode*, const DocNode*>;

std::unique_ptr<DocNode> CopyNodes(const DocNode& src, DocNode* parent, NodeMap& map) {
    auto dst = std::make_unique<DocNode>();
    dst->name = src.name;
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->active = src.active;
    dst->position = src.position;
    dst->rotation = src.rotation;
    dst->scale = src.scale;
    dst->parent = parent;
    dst->components.reserve(src.components.size());
    for (const DocComponent& c : src.components) {
        DocComponent copy;
        copy.type = c.type;
        copy.enabled = c.enabled;
        copy.fields.reserve(c.fields.size());
        for (const auto& [field, value] : c.fields) copy.fields.emplace_back(field, value.Clone());
        dst->components.push_back(std::move(copy));
    }
    // Nodes live on the heap, so this address stays valid when the unique_ptr moves into its
    // parent's children.
    map[&src] = dst.get();
    dst->children.reserve(src.children.size());
    for (const auto& child : src.children) dst->children.push_back(CopyNodes(*child, dst.get(), map));
    return dst;
}

}  // namespace

// Only sets the copy's parent pointer; adding the copy to that parent's children is left to the
// caller.
std::unique_ptr<DocNode> CloneTree(const DocNode& node, DocNode* parent) {
    NodeMap map;
    std::unique_ptr<DocNode> copy = CopyNodes(node, parent, map);
    ForEachRef(*copy, [&map](DocRef& ref) {
        if (!ref.node) return;
        auto it = map.find(ref.node);
        // A target outside the cloned subtree has no entry, so its reference keeps pointing at the
        // original node.
        if (it != map.end()) ref.node = it->second;
    });
    return copy;
}

}  // namespace engine
