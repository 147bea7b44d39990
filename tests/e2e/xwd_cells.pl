#!/usr/bin/perl
# Reads cells of a text screen from an XWD image (the frame buffer file of
# Xvfb -fbdir, 32 bits a pixel) and prints, for each cell, its colours
# as "BACKGROUND/FOREGROUND" in hex: the colour of most of its pixels and
# the next most common ("-" where the cell has one colour only).
#
#   xwd_cells.pl FILE CELL-WIDTH CELL-HEIGHT ROW,COL...   (0-based cells)
use strict;
use warnings;

my ($file, $cell_width, $cell_height, @cells) = @ARGV;
open(my $in, '<:raw', $file) or die "xwd_cells: cannot open $file: $!\n";
read($in, my $header, 100) == 100 or die "xwd_cells: $file is too short\n";
# The header is written in the writer's byte order; its version is 7.
my $order = unpack('N', substr($header, 4, 4)) == 7 ? 'N' : 'V';
my @field = unpack("$order" x 25, $header);
my ($header_size, $bits_per_pixel, $bytes_per_line, $ncolours) = @field[0, 11, 12, 19];
my $byte_order = $field[7];  # of the pixels: 0 least significant first
$bits_per_pixel == 32 or die "xwd_cells: $bits_per_pixel bits a pixel are not read\n";
my $pixels_at = $header_size + 12 * $ncolours;

for my $cell (@cells) {
  my ($row, $col) = split(/,/, $cell);
  my %count;
  for my $y ($row * $cell_height .. ($row + 1) * $cell_height - 1) {
    seek($in, $pixels_at + $y * $bytes_per_line + $col * $cell_width * 4, 0);
    read($in, my $line, $cell_width * 4);
    for my $pixel (unpack($byte_order == 0 ? 'V*' : 'N*', $line)) {
      $count{sprintf('%06x', $pixel & 0xFFFFFF)}++;
    }
  }
  my @colours = sort { $count{$b} <=> $count{$a} || $a cmp $b } keys %count;
  print $colours[0], '/', $colours[1] // '-', "\n";
}
