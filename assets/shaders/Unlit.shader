// Texture times colour, no lighting. Opaque by default; materials may raise the queue.
@shader Huewave/Unlit
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass
@cull back
@vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
void main() {
    fragColor = texture(_MainTex, v_uv) * _Color;
}
