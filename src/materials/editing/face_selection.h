// materials/editing/face_selection.h: a set of faces of one material, painted on the view and grown over neighbours.
//
// The faces are also kept in the order of their arrival. That list is the queue of the flood fill, so growing costs
// what it adds and not what the scene holds, and no face has its neighbours examined twice.
#pragma once

#include <span>
#include <vector>

class FaceSelection {
public:
    bool empty() const { return faces_.empty(); }
    std::span<const int> faces() const { return faces_; }
    bool contains(int face) const;
    /// Of all the faces; the selection must not be empty.
    int material() const;

    /// False for a face that is selected already, or has another material than the others.
    bool add(int face);
    /// Takes in every face of the material that shares a vertex with a selected one, and whose normal makes at least
    /// this cosine with that one's, in either direction; and so on.
    void grow(double least_cosine);

    /// Chequers the faces black and white on the preview window. With Shift held also where they are mirrored, with
    /// Ctrl where they are seen through something.
    void show() const;

private:
    std::vector<int> faces_;
    std::vector<bool> selected_; ///< By face.
    std::size_t grown_ = 0;      ///< The faces before this one have been examined.
};
