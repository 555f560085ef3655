// render/trace/octree.h: the life of the structure through which secondary rays find their faces.
//
// The first query after a change of the faces builds it, and later queries refine it only where rays go. Its insides
// are in octree_nodes.h, octree_clusters.h and octree_walk.h.
#pragma once

/// Frees the structure, its hit caches and the kept vertex normals; the next query starts afresh. To be called whenever
/// faces are added, moved or removed.
void octree_invalidate();

/// The same for a new document, which also gets the default split threshold again.
void octree_free_all();
