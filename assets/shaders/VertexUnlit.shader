// Vertex colour times _Color with no lighting: the sky dome and other backdrops.
@shader Huewave/VertexUnlit
@property _Color color 1 1 1 1
@pass
@cull back
@vertex
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec4 v_color;
void main() {
    fragColor = v_color * _Color;
}
