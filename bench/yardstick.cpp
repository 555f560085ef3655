// yardstick.cpp: a bare tracer over Embree, which renders a town of make_town.py on one thread, to hold Lumivex's
// render against.
//
// It reads the same town.opt and town.db, and does the same work with the same shading: every primary ray is traced,
// each light that would add to a hit sends a shadow ray that passes transparent faces and takes their tint, and
// reflective and transparent surfaces send reflected and transmitted rays, as deep as the scene allows and while
// their weight counts. It reads only what make_town.py writes, and writes the picture as an uncompressed Targa file.
//
//     bench_yardstick town.opt picture.tga

#include <embree3/rtcore.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Must stay three floats in this order without padding: main copies the points straight into
// Embree's vertex buffer, whose stride is sizeof(Vec).
struct Vec {
    float x = 0, y = 0, z = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec operator*(Vec o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec& operator+=(Vec o) { return *this = *this + o; }
};
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector must not be zero, as its length is the divisor.
Vec unit(Vec v) {
    return v * (1 / std::sqrt(dot(v, v)));
}
// Limits from above only; a negative channel passes unchanged.
Vec clamped(Vec v) {
    return {std::min(v.x, 1.f), std::min(v.y, 1.f), std::min(v.z, 1.f)};
}
float largest(Vec v) {
    return std::max({v.x, v.y, v.z});
}

/// Colours as fractions of 255.
struct Surface {
    Vec diffuse, specular, reflection, transparency;
    float shininess = 1;
};
struct Light {
    Vec position, colour;
};

struct Town {
    Vec eye, target, up{0, 1, 0}, background, ambient;
    float angle = 45;
    // The last two are the depths to which reflected and transmitted rays are followed. At 0 no
    // such ray is traced, and the background colour takes its place.
    int width = 640, height = 480, reflex = 0, refrac = 0;
    std::vector<Surface> surfaces;
    std::vector<Vec> points;
    std::vector<std::array<unsigned, 3>> faces;
    std::vector<unsigned> surface_of_face;
    std::vector<Light> lights;
};

/// A child ray whose weight is no higher than this in any channel is not traced.
constexpr float weight_negligible = 3.f / 255;
constexpr float t_min = 0.00001f;
constexpr float highlight_min = 0.003f;
// The lift grows with the coordinates, as the rounding of a float does. Where their absolute
// values add up to 10,000 it is 0.02 + 0.001 = 0.021.
constexpr float lift_per_cm = 2e-6f, lift_least = 0.001f;

Vec read_vec(std::istream& in, float scale = 1) {
    Vec v;
    in >> v.x >> v.y >> v.z;
    return v * scale;
}

// Goes through the file word by word. A word that is not known is passed over, and so are its
// values, since none of them matches an option either. Returns false if no database was named,
// which includes a file that did not open.
bool read_options(const std::string& path, Town& town, std::string& db) {
    std::ifstream in(path);
    for (std::string word; in >> word;) {
        if (word == "-dbfile")
            in >> db;
        else if (word == "-eye")
            town.eye = read_vec(in);
        else if (word == "-target")
            town.target = read_vec(in);
        else if (word == "-vup")
            town.up = read_vec(in);
        else if (word == "-focal-angle")
            in >> town.angle;
        else if (word == "-bg")
            town.background = read_vec(in, 1.f / 255);
        else if (word == "-ambiant")
            town.ambient = read_vec(in, 1.f / 255);
        else if (word == "-reflex")
            in >> town.reflex;
        else if (word == "-refrac")
            in >> town.refrac;
        else if (word == "-resolution")
            in >> town.width >> town.height;
    }
    // The name may stand in quotes, which the stream reads as part of the word.
    db.erase(std::remove(db.begin(), db.end(), '"'), db.end());
    return !db.empty();
}

/// The lines of the file without its comments and names, which begin with '#'.
std::istringstream uncommented(const std::string& path) {
    // A file that does not open gives an empty text, on which read_town fails at its first count.
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line))
        if (!line.starts_with('#'))
            text += line + '\n';
    return std::istringstream(text);
}

// The text holds surfaces, points, faces and lights in this order, each list after its count. The
// order matters to the checks too: a face is tested against the surfaces and points that are
// already there.
bool read_town(const std::string& path, Town& town) {
    std::istringstream in = uncommented(path);
    std::string kind;
    int count = 0;
    in >> count;
    for (int index = 0; index < count && in >> kind; ++index) {
        Surface s;
        // Read to reach the next surface, but not kept: shade sends transmitted rays straight on.
        float refraction = 1;
        s.diffuse = read_vec(in, 1.f / 255);
        s.specular = read_vec(in, 1.f / 255);
        s.reflection = read_vec(in, 1.f / 255);
        s.transparency = read_vec(in, 1.f / 255);
        in >> s.shininess >> refraction;
        town.surfaces.push_back(s);
    }
    in >> count;
    town.points.resize(count);
    for (Vec& point : town.points)
        point = read_vec(in);
    int groups = 0;
    in >> groups >> count;
    for (int index = 0; index < count; ++index) {
        unsigned surface = 0, corners = 0;
        std::array<unsigned, 3> face{};
        in >> kind >> surface >> corners >> face[0] >> face[1] >> face[2];
        // The surface and corner numbers are later used as indices without another check. The
        // zeros set above also end the loop at the first face that is cut short, because corners
        // is then not 3.
        if (corners != 3 || surface >= town.surfaces.size() || std::ranges::max(face) >= town.points.size())
            return false;
        town.faces.push_back(face);
        town.surface_of_face.push_back(surface);
    }
    in >> count;
    for (int index = 0; index < count; ++index) {
        Light light;
        // These three are only stepped over. Each light shines from a point, casts shadows and
        // does not weaken with distance.
        std::string shadows, kind_of_light;
        float strength = 0;
        light.position = read_vec(in);
        light.colour = read_vec(in, 1.f / 255);
        in >> shadows >> kind_of_light >> strength;
        town.lights.push_back(light);
    }
    // One test is enough for all the reads, because a stream that has failed stays failed.
    return static_cast<bool>(in);
}

// Refers to the town without owning it, so the town and the scene must outlive the tracer.
struct Tracer {
    const Town& town;
    RTCScene scene;

    /// A shadow ray, with the tint of the transparent faces that it has passed.
    struct Shadow {
        RTCRayHit ray; ///< First, so that the filter finds the record from the ray.
        // The filter is a static function and reaches the surfaces through this pointer.
        const Tracer* tracer;
        Vec tint{1, 1, 1};
    };

    // Embree calls this for hits that it finds along a shadow ray. Returning with valid untouched
    // accepts the hit, and the light is blocked; setting it to 0 rejects the hit, and the search
    // goes on. The cast to Shadow relies on rtcOccluded1, which hands over a single ray.
    static void pass_transparent(const RTCFilterFunctionNArguments* args) {
        auto& shadow = *reinterpret_cast<Shadow*>(args->ray);
        const unsigned face = RTCHitN_primID(args->hit, args->N, 0);
        const Surface& surface = shadow.tracer->town.surfaces[shadow.tracer->town.surface_of_face[face]];
        if (largest(surface.transparency) * 255 < 3)
            return;
        // Tints multiply, so two faces that each let half through leave a quarter of the light.
        shadow.tint = shadow.tint * surface.transparency;
        args->valid[0] = 0;
    }

    // Returns the colour seen along dir, which must have length 1. The result is not multiplied by
    // weight: the caller applies its own surface, and weight only decides whether child rays are
    // worth tracing. Reflections and transmissions are counted apart, and each child raises one of
    // the counts, so the recursion ends.
    Vec shade(Vec origin, Vec dir, Vec weight, int reflected, int transmitted) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit hit{};
        // The fields follow RTCRay: origin, near limit, direction, time, far limit, mask, id and
        // flags. After a hit the far limit holds the distance, which hit_point is computed from.
        hit.ray = {origin.x, origin.y, origin.z, t_min, dir.x, dir.y, dir.z, 0, INFINITY, ~0u, 0, 0};
        // Has to be set before the call, since a miss leaves it as it is.
        hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene, &context, &hit);
        if (hit.hit.geomID == RTC_INVALID_GEOMETRY_ID)
            return town.background;

        const unsigned face = hit.hit.primID;
        const Surface& surface = town.surfaces[town.surface_of_face[face]];
        const Vec hit_point = origin + dir * hit.ray.tfar;
        Vec normal = unit(Vec{hit.hit.Ng_x, hit.hit.Ng_y, hit.hit.Ng_z});
        float cosine = -dot(dir, normal);
        // Turns the normal to the side that the ray comes from, so both sides of a face are shaded
        // alike and the order of its corners does not matter. A cosine of -0.8 becomes 0.8 with
        // the normal reversed.
        if (cosine < 0) {
            normal = normal * -1;
            cosine = -cosine;
        }
        // Single precision needs the new rays to start off the surface, on the side where they go.
        const Vec lift =
            normal *
            (lift_per_cm * (std::abs(hit_point.x) + std::abs(hit_point.y) + std::abs(hit_point.z)) + lift_least);
        // Shadow and reflected rays start in front of the face, transmitted ones behind it.
        // Without the lift they could hit the face that they leave.
        const Vec point = hit_point + lift, behind = hit_point - lift;

        Vec diffuse_sum, specular_sum;
        for (const Light& light : town.lights) {
            const Vec way = light.position - point;
            const float distance = std::sqrt(dot(way, way));
            const Vec toward = way * (1 / distance);
            const float facing = dot(normal, toward);
            // The light is on the other side of the face, so no shadow ray is spent on it.
            if (facing <= 0)
                continue;
            float highlight = 0;
            if (largest(surface.specular) > 0) {
                // Mirrors the direction of the light about the normal and compares it with the
                // direction back to the eye, which is -dir. The value is 1 when the eye looks
                // right into the reflection.
                const float toward_eye = -dot(normal * (2 * facing) - toward, dir);
                highlight = toward_eye > 0 ? std::pow(toward_eye, surface.shininess) : 0;
                highlight = highlight > highlight_min ? highlight : 0;
            }
            Shadow shadow{.tracer = this};
            // The ray ends at the light, so faces beyond it cast no shadow.
            shadow.ray.ray = {point.x, point.y, point.z, t_min, toward.x, toward.y, toward.z, 0, distance, ~0u, 0, 0};
            rtcOccluded1(scene, &context, &shadow.ray.ray);
            // Embree marks a blocked ray with a far limit of minus infinity. Any tint gathered
            // before the block is dropped with it.
            if (shadow.ray.ray.tfar < 0)
                continue;
            const Vec arriving = light.colour * shadow.tint;
            diffuse_sum += arriving * facing;
            specular_sum += arriving * highlight;
        }
        // Diffuse and ambient light are limited together before the surface colours them: 0.9 +
        // 0.3 counts as 1. Highlights are limited only in the final colour.
        Vec colour = surface.diffuse * clamped(diffuse_sum + town.ambient) + surface.specular * specular_sum;

        // Behind two faces of transparency 0.1 the weight is 0.01, below 3/255 = 0.0118, so
        // nothing is traced or added there. A ray stopped by the depth limit differs: it adds the
        // background.
        const Vec through = weight * surface.transparency;
        if (largest(surface.transparency) > 0 && largest(through) > weight_negligible)
            colour += (transmitted < town.refrac ? shade(behind, dir, through, reflected, transmitted + 1)
                                                 : town.background) *
                      surface.transparency;
        const Vec mirrored = weight * surface.reflection;
        if (largest(surface.reflection) > 0 && largest(mirrored) > weight_negligible) {
            // cosine is the part of dir that goes against the normal, and adding it twice reverses
            // that part. The result is brought back to length 1 because shade takes distances
            // along it.
            const Vec bounced = unit(dir + normal * (2 * cosine));
            colour += (reflected < town.reflex ? shade(point, bounced, mirrored, reflected + 1, transmitted)
                                               : town.background) *
                      surface.reflection;
        }
        return clamped(colour);
    }
};

// Expects rows from the top down with blue first in each pixel, as main fills them. The 0x20 in
// the header declares that row order. Width and height take two bytes each, low byte first: 640
// becomes 0x80, 0x02.
bool write_targa(const std::string& path, const std::vector<unsigned char>& bgr, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const unsigned char header[18] = {0,
                                      0,
                                      2,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      static_cast<unsigned char>(width),
                                      static_cast<unsigned char>(width >> 8),
                                      static_cast<unsigned char>(height),
                                      static_cast<unsigned char>(height >> 8),
                                      24,
                                      0x20};
    const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                         std::fwrite(bgr.data(), 1, bgr.size(), file) == bgr.size();
    // The file is closed first, whether or not the writing succeeded, and an error on closing
    // counts as a failure.
    return std::fclose(file) == 0 && written;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when a file cannot be read or written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: bench_yardstick TOWN.opt PICTURE.tga\n");
        return 2;
    }
    Town town;
    std::string options = argv[1], db;
    // The database is looked for beside the options file: "towns/a.opt" gives the folder "towns/",
    // and a bare name gives an empty one.
    const std::size_t slash = options.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : options.substr(0, slash + 1);
    if (!read_options(options, town, db) || !read_town(folder + db, town)) {
        std::fprintf(stderr, "Cannot read %s\n", argv[1]);
        return 1;
    }

    RTCDevice device = rtcNewDevice("threads=1");
    RTCScene scene = rtcNewScene(device);
    RTCGeometry mesh = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    // The buffers belong to the geometry and must be filled before it is committed.
    auto* vertices = static_cast<Vec*>(
        rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, sizeof(Vec), town.points.size()));
    std::copy(town.points.begin(), town.points.end(), vertices);
    auto* indices = static_cast<std::array<unsigned, 3>*>(rtcSetNewGeometryBuffer(
        mesh, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, sizeof(std::array<unsigned, 3>), town.faces.size()));
    std::copy(town.faces.begin(), town.faces.end(), indices);
    // Set for occlusion only. Primary and child rays stop at transparent faces, which shade then
    // handles itself.
    rtcSetGeometryOccludedFilterFunction(mesh, Tracer::pass_transparent);
    rtcCommitGeometry(mesh);
    rtcAttachGeometry(scene, mesh);
    // Gives up only this reference; the scene keeps its own.
    rtcReleaseGeometry(mesh);
    rtcCommitScene(scene);

    // The angle spans the picture's width.
    const Vec forward = unit(town.target - town.eye);
    // Looking along +z with +y up, this is +x. The up vector of the town must not be parallel to
    // the view, or the product is zero.
    const Vec right = unit(cross(town.up, forward));
    const Vec up = cross(forward, right);
    // Dividing by 360 both halves the angle and turns it into radians: 45 degrees gives tan(22.5°)
    // = 0.414, and at 640 by 480 a half height of 0.311.
    const float half_width = std::tan(town.angle * static_cast<float>(M_PI) / 360);
    const float half_height = half_width * town.height / town.width;

    const Tracer tracer{town, scene};
    std::vector<unsigned char> bgr;
    bgr.reserve(std::size_t{3} * town.width * town.height);
    for (int row = 0; row < town.height; ++row) {
        for (int column = 0; column < town.width; ++column) {
            // Aims at the middle of the pixel: of 640 columns, the first has u = -0.998. v falls
            // as the row rises, so the first row is the top one.
            const float u = (2.f * column + 1) / town.width - 1, v = 1 - (2.f * row + 1) / town.height;
            const Vec dir = unit(forward + right * (u * half_width) + up * (v * half_height));
            const Vec colour = tracer.shade(town.eye, dir, {1, 1, 1}, 0, 0);
            for (const float channel : {colour.z, colour.y, colour.x})
                bgr.push_back(static_cast<unsigned char>(std::lround(std::clamp(channel, 0.f, 1.f) * 255)));
        }
    }
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
    return write_targa(argv[2], bgr, town.width, town.height) ? 0 : 1;
}
