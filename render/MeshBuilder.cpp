/*
 * Turns a flat list of x, y pairs into a triangle fan. The points become the rim from vertex 1 on,
 * their average becomes vertex 0, and each texture coordinate is the vertex's place within the
 * rim's bounding box.
 */
#include "render/MeshBuilder.h"

namespace {
float normalised(float value, float minimum, float maximum)
{
    const float extent = maximum - minimum;
    return extent > 0.0f ? (value - minimum) / extent : 0.5f;
}
} // namespace

MeshRecord MeshBuilder::build(const float* points, std::int32_t count)
{
    MeshRecord mesh;
    // A null or empty list gives a record with count 0 and no vertices, which also keeps the
    // average below from dividing by zero.
    if (points == nullptr || count < 1) return mesh;

    const std::size_t vertices = std::size_t(count) + 1;
    mesh.x.resize(vertices);
    mesh.y.resize(vertices);
    mesh.u.resize(vertices);
    mesh.v.resize(vertices);
    mesh.count = count + 1;

    float sumX = 0.0f, sumY = 0.0f;
    float minX = 10000.0f, minY = 10000.0f, maxX = -10000.0f, maxY = -10000.0f;
    for (std::int32_t k = 0; k < count; ++k) {
        const float px = points[2 * k];
        const float py = points[2 * k + 1];
        mesh.x[k + 1] = px;
        mesh.y[k + 1] = py;
        sumX += px;
        sumY += py;
        if (px < minX) minX = px;
        if (px > maxX) maxX = px;
        if (py < minY) minY = py;
        if (py > maxY) maxY = py;
    }
    mesh.x[0] = sumX / float(count);
    mesh.y[0] = sumY / float(count);
    for (std::size_t i = 0; i < vertices; ++i) {
        mesh.u[i] = normalised(mesh.x[i], minX, maxX);
        mesh.v[i] = normalised(mesh.y[i], minY, maxY);
    }
    return mesh;
}
